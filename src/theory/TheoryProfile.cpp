#include "theory/TheoryProfile.h"

#include "theory/TheoryProfileBuilder.h"

#include <algorithm>

namespace sorabito {

int sumBucket(int sum) {
    return std::clamp((sum - 21) / 10, 0, kSumBuckets - 1);
}

TheoryProfile buildTheoryProfile(const DrawTable& table, int64_t count, int32_t window, const GameSpec& spec) {
    TheoryProfileBuilder builder(table, window, spec);
    builder.advanceTo(count);
    return builder.profile();
}

} // namespace sorabito
