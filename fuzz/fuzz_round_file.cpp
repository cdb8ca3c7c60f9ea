// Any bytes as an official index file and as a per-round file.
#include "data/OfficialFiles.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace sorabito;

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const int32_t latest = parseIndexFile(bytes);
    check(latest >= 0 && latest <= 1000000);

    DrawRecord r;
    if (parseRoundFile(bytes, r)) {
        const GameSpec& spec = gameSpec();
        check(r.round >= 1 && r.round <= 1000000);
        // year/month/day, each at least two digits (four for the year); month and day are not validated
        check(r.date.size() >= 10 && r.date.find_first_not_of("0123456789/") == std::string::npos);
        check(std::count(r.date.begin(), r.date.end(), '/') == 2 && r.date.find('/') >= 4);
        for (int i = 0; i < spec.pickCount; ++i) {
            const int32_t n = r.numbers[static_cast<size_t>(i)];
            check(n >= 1 && n <= spec.maxNumber);
            check(i == 0 || r.numbers[static_cast<size_t>(i - 1)] < n);
        }
        check(r.bonus[0] >= 0 && r.bonus[0] <= spec.maxNumber);
        check(r.tierWinners[static_cast<size_t>(spec.tierCount - 1)] > 0);
        for (size_t t = 0; t < 6; ++t)
            check(r.tierWinners[t] <= kAmountLimit && r.tierPrize[t] <= kAmountLimit);
    }
    return 0;
}
