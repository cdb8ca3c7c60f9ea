#pragma once

#include "stats/PairStats.h"

#include <cstdint>
#include <vector>

namespace sorabito {

// The 903 pair checks read together. Each check counts draws (one draw is the unit of independence); the pairs
// of one window share their draws, so a correction for testing them together must hold whatever their
// dependence (Holm's does).

// Two-sided p of a pair's count: the count taken as binomial over `draws` draws with the pair's expected count as
// its mean, twice the smaller tail (at most 1). Exact for the small counts of a short window, where the
// chi-square approximation makes the far tail far too thin. 1 when nothing is expected.
double pairPValue(const PairStat& pair, int32_t draws);

// How many pairs the chi-square mark (★) flags on average in `draws` uniformly random draws: what chance alone
// marks. Worked out once per number of draws on seeded random tables (so the same every time) and kept. Not the
// pairs x 5 %: each pair's expectation comes from its two numbers' own counts, which follow its count, and the
// counts are whole numbers, so the mark flags about half as many.
double markedByChance(int32_t draws);

} // namespace sorabito
