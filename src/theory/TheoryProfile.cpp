#include "theory/TheoryProfile.h"

#include "theory/TheoryProfileBuilder.h"

#include <algorithm>

namespace sorabito {

TheoryProfile buildTheoryProfile(const DrawTable& table, int64_t count, int32_t window, const GameSpec& spec) {
    TheoryProfileBuilder builder(table, window, spec);
    builder.advanceTo(count);
    return builder.profile();
}

} // namespace sorabito
