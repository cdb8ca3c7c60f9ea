#pragma once

#include "data/DrawRecord.h"
#include "data/GameSpec.h"
#include "theory/TheoryProfile.h"

#include <array>
#include <cstdint>

namespace sorabito {

// Builds the profiles of growing prefixes of one table without recounting the older draws: the histograms
// only ever gain draws, and the recent span is re-read from the newest `window` draws on each profile().
class TheoryProfileBuilder {
public:
    TheoryProfileBuilder(const DrawTable& table, int32_t window, const GameSpec& spec = gameSpec());

    // Counts the draws up to (not including) position min(count, table size). Never goes back.
    void advanceTo(int64_t count);

    // Profile of the draws counted so far.
    TheoryProfile profile() const;

private:
    void countDraw(int position);

    const DrawTable& table_;
    const GameSpec& spec_;
    TheoryProfile base_;
    int64_t sumTotal_ = 0;
    std::array<int, kNumberFlags> lastSeen_{}; // newest position each number came up at, -1 if never
};

} // namespace sorabito
