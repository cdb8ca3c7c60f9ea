#include "history/HistoryFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace sorabito;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const ParsedHistory parsed = parseHistory(bytes);
    const HistoryList& list = parsed.entries;

    for (const HistoryEntry& e : list) {
        if (e.groupId.empty() || e.groupId == "groupId" || e.numbers[6] != 0)
            std::abort();
        for (int k = 0; k < 6; ++k)
            if (e.numbers[static_cast<size_t>(k)] < 1 || e.numbers[static_cast<size_t>(k)] > 43)
                std::abort();
        if (!e.extra.empty() && e.extra[0] != ',')
            std::abort();
    }

    // Every line is accounted for: an entry, a kept line, or a line with nothing to keep (blank or a header);
    // each kept line described is the input's line of that number, byte for byte.
    int64_t lines = 0;
    int64_t blankOrHeader = 0;
    size_t described = 0;
    for (size_t start = 0; start < bytes.size();) {
        const size_t end = bytes.find('\n', start);
        const size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
        const std::string_view raw = bytes.substr(start, next - start);
        start = next;
        ++lines;
        std::string_view line = raw.ends_with('\n') ? raw.substr(0, raw.size() - 1) : raw;
        while (line.ends_with('\r'))
            line.remove_suffix(1);
        if (lines == 1 && line.starts_with("\xEF\xBB\xBF"))
            line.remove_prefix(3);
        const bool blank = line.find_first_not_of(" \t\r") == std::string_view::npos;
        const bool header = line.starts_with(kHistoryHeader) &&
                            (line.size() == kHistoryHeader.size() || line[kHistoryHeader.size()] == ',');
        blankOrHeader += blank || header ? 1 : 0;
        if (described < parsed.unread.described.size() && parsed.unread.described[described].lineNumber == lines) {
            const UnreadHistoryLine& u = parsed.unread.described[described++];
            const std::string_view kept(parsed.unread.bytes.data() + u.offset, u.size);
            const std::string_view expected = raw.ends_with('\n') ? kept : kept.substr(0, kept.size() - 2);
            if (expected != raw || !kept.ends_with('\n'))
                std::abort();
        }
    }
    if (described != parsed.unread.described.size())
        std::abort();
    if (static_cast<int64_t>(list.size()) + parsed.unread.count + blankOrHeader != lines)
        std::abort();

    // Whatever was read is written back so that it reads back the same: every field, the extra columns too,
    // and nothing of it becomes a kept line.
    const ParsedHistory again = parseHistory(formatHistory(list));
    if (again.entries != list || again.unread.count != 0)
        std::abort();
    return 0;
}
