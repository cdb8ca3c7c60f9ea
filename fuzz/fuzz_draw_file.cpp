// Any bytes as a draw database: the reader must keep only well-formed records, writing them back must read
// back the same records, and both line splitters must agree.
#include "data/DrawDatabaseFile.h"

#include <cstdint>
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<DrawRecord> list = parseDrawFileBytes(bytes);
    for (size_t i = 0; i < list.size(); ++i) {
        checkRecord(list[i]);
        if (i > 0)
            check(list[i - 1].round < list[i].round);
    }
    check(parseDrawFileBytes(formatDrawFile(list)) == list);

    // A doubled quote at the start of every line changes no field but takes the quote-aware splitter, so
    // both ways of splitting a line must agree.
    std::string quoted = "\"\"";
    for (char c : bytes) {
        quoted.push_back(c);
        if (c == '\n')
            quoted += "\"\"";
    }
    check(parseDrawFileBytes(quoted) == list);
    for (const DrawRecord& r : list)
        check(weekdayName(r.date).size() % 6 == 0);
    return 0;
}
