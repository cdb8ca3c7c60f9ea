#pragma once

#include "data/DrawRecord.h"
#include "evidence/RandomPlayOdds.h"

#include <cstdint>
#include <span>
#include <vector>

namespace sorabito {

// The distribution of the yen random play wins, counted exactly on a grid of yen: `mass[k]` is the chance of
// winning k * step yen in all, `beyond` the chance of winning `cap` yen or more (not spread over the grid).
// The step is the greatest common divisor of the prizes below the cap, so no prize is rounded; only when that
// grid would be too fine for the cap (more than kReturnGridCells cells) is the step made coarser, and each prize
// is then rounded to the nearest step.
struct ReturnDistribution {
    int64_t step = 1;
    int64_t cap = 0;
    std::vector<double> mass;
    double beyond = 0.0;
};

inline constexpr int64_t kReturnGridCells = 60000;

// `draws[r]` is played with `tickets[r]` uniformly random tickets. Each ticket adds its round's credited prize of
// the tier it wins (one-in-N from `odds`), independently of every other ticket: the distribution of the sum is
// the convolution of the tickets' own, taken one ticket at a time on the grid.
ReturnDistribution randomReturnDistribution(std::span<const DrawRecord* const> draws, std::span<const int64_t> tickets,
                                            const RandomPlayOdds& odds, int64_t cap);

// The expected return and its 2.5 %, 50 % and 97.5 % points from that exact distribution; the grid reaches as
// far as the 97.5 % point needs (the cap starts at three times the stake and doubles until it does).
ReturnBand randomReturnBand(std::span<const DrawRecord* const> draws, std::span<const int64_t> tickets,
                            const RandomPlayOdds& odds = randomPlayOdds());

// The yen a winner of tier t (1..5) of this draw is credited with: the published prize, 0 without winners.
int64_t creditedPrize(const DrawRecord& draw, int tier);

} // namespace sorabito
