// Any bytes as a draw database: the reader must keep only well-formed records, writing them back must read
// back the same records, every non-empty line must be a record or kept byte for byte, and both line splitters
// must agree.
#include "data/DrawDatabaseFile.h"

#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace sorabito;

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

void checkRecord(const DrawRecord& r) {
    const GameSpec& spec = gameSpec();
    check(r.round >= 1 && r.round <= 1000000);
    check(!r.date.empty() && r.date.find('/') != std::string::npos);
    for (int i = 0; i < spec.pickCount; ++i) {
        check(r.numbers[static_cast<size_t>(i)] >= 1 && r.numbers[static_cast<size_t>(i)] <= spec.maxNumber);
        if (i > 0)
            check(r.numbers[static_cast<size_t>(i - 1)] < r.numbers[static_cast<size_t>(i)]);
    }
    check(r.numbers[6] == 0 && r.bonus[1] == 0 && r.tierWinners[5] == 0 && r.tierPrize[5] == 0);
    check(r.bonus[0] >= 0 && r.bonus[0] <= spec.maxNumber);
    for (size_t t = 0; t < 6; ++t)
        check(r.tierWinners[t] >= 0 && r.tierWinners[t] <= kAmountLimit && r.tierPrize[t] >= 0 &&
              r.tierPrize[t] <= kAmountLimit);
    check(r.carryOver >= 0 && r.carryOver <= kAmountLimit && r.sales >= 0 && r.sales <= kAmountLimit);
}

// Every non-empty line is the header, kept exactly as it stands, or read as the record the table holds for
// its round (the winner of its round, or the same line again).
void checkEveryLineAccounted(std::string_view bytes, const DrawFileContents& contents) {
    size_t kept = 0;
    bool first = true;
    int64_t number = 0;
    for (size_t start = 0; start < bytes.size();) {
        const size_t newline = bytes.find('\n', start);
        const size_t next = newline == std::string_view::npos ? bytes.size() : newline + 1;
        const std::string_view whole = bytes.substr(start, next - start);
        const size_t lineStart = start;
        start = next;
        ++number;
        if (whole == "\n" || whole == "\r\n" || whole == "\r")
            continue;
        const bool header = first;
        first = false;
        if (kept < contents.unread.size() && contents.unread[kept].line == number) {
            const UnreadLine& u = contents.unread[kept++];
            if (u.reason == UnreadReason::OverCap) {
                check(u.bytes == bytes.substr(lineStart) && kept == contents.unread.size());
                return;
            }
            check(u.bytes == whole && u.lines == 1);
            continue;
        }
        const DrawFileContents alone = parseDrawFile(drawFileHeader() + std::string(whole));
        if (header && alone.records.empty()) {
            check(alone.unread.size() == 1); // not a record on its own: the header it was taken for
            continue;
        }
        check(alone.records.size() == 1 && alone.unread.empty());
        const DrawRecord& r = alone.records.front();
        const auto held = std::lower_bound(contents.records.begin(), contents.records.end(), r.round,
                                           [](const DrawRecord& d, int32_t round) { return d.round < round; });
        check(held != contents.records.end() && *held == r);
    }
    check(kept == contents.unread.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<DrawRecord> list = parseDrawFileBytes(bytes);
    for (size_t i = 0; i < list.size(); ++i) {
        checkRecord(list[i]);
        if (i > 0)
            check(list[i - 1].round < list[i].round);
    }
    const DrawFileContents contents = parseDrawFile(bytes);
    check(contents.records == list);
    checkEveryLineAccounted(bytes, contents);
    // Written back, the records read back field for field, and nothing is left over.
    const DrawFileContents again = parseDrawFile(formatDrawFile(list));
    check(again.records == list && again.unread.empty());

    // A doubled quote at the start of every line changes no field but takes the quote-aware splitter, so
    // both ways of splitting a line must agree.
    std::string quoted = "\"\"";
    for (char c : bytes) {
        quoted.push_back(c);
        if (c == '\n')
            quoted += "\"\"";
    }
    // Two more bytes may take a line past the line cap; otherwise the quoted file reads the same.
    size_t longest = 0;
    for (size_t start = 0; start <= bytes.size();) {
        const size_t end = std::min(bytes.find('\n', start), bytes.size());
        longest = std::max(longest, end - start);
        start = end + 1;
    }
    if (longest + 2 <= kDrawLineLimit)
        check(parseDrawFileBytes(quoted) == list);
    for (const DrawRecord& r : list)
        check(weekdayName(r.date).size() % 6 == 0);
    return 0;
}
