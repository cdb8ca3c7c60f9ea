#pragma once

#include "wheel/WheelTypes.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace sorabito {

// Draws that hit the chosen numbers: at least `drawn` of the main numbers among `numbers`.
struct HitCondition {
    std::vector<int32_t> numbers;
    int32_t drawn = 0;
};

// The tier of one ticket against one draw: 1..5, or 0 for no prize (6 main; 5 and the bonus; 5; 4; 3).
int32_t ticketTier(std::span<const int32_t> ticket, std::span<const int32_t> draw, int32_t bonus);

// Single-ticket chance of each tier (index tier - 1) over every equally likely (draw, bonus) pair of the game.
std::array<double, kSetTiers> singleTicketChance(const DrawGame& game = {});

// What the tickets do over every (draw, bonus) pair of the game, each pair equally likely, counted exactly:
// the chance some ticket wins each tier and anything, the number of winning tickets, the expected total
// (amounts[k] yen for tier k + 1), and beside it the same for as many independent uniformly random tickets.
// Each ticket holds game.pick distinct numbers of 1..game.maxNumber. With a hit condition, the draws among
// those hitting it on which the set wins least and most.
SetFigures setFigures(std::span<const std::array<int32_t, 6>> tickets, const std::array<double, kSetTiers>& amounts,
                      const DrawGame& game = {}, const HitCondition* hit = nullptr);

} // namespace sorabito
