#include "history/HistoryFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

bool writesBack(const std::string& text) {
    return text.find_first_of(",\"\r\n") == std::string::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace sorabito;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const HistoryList list = parseHistory(bytes);

    size_t lineEnds = 0;
    for (char c : bytes)
        lineEnds += c == '\n' ? 1 : 0;
    if (list.size() > lineEnds + 1)
        std::abort();

    bool clean = true;
    for (const HistoryEntry& e : list) {
        if (e.groupId.empty() || e.groupId == "groupId" || e.numbers[6] != 0)
            std::abort();
        for (int k = 0; k < 6; ++k)
            if (e.numbers[static_cast<size_t>(k)] < 1 || e.numbers[static_cast<size_t>(k)] > 43)
                std::abort();
        clean = clean && writesBack(e.groupId) && writesBack(e.dateTime) && writesBack(e.mode);
    }
    // Whatever was read and can be written back unchanged reads back the same: no kept entry is lost or altered.
    if (clean && parseHistory(formatHistory(list)) != list)
        std::abort();
    return 0;
}
