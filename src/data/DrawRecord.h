#pragma once

#include "data/GameSpec.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace sorabito {

// One draw. Tier t (1-based, 1等 to 5等) lives at index t - 1 of tierWinners and tierPrize.
struct DrawRecord {
    int32_t round = 0;
    std::string date; // Shift-JIS bytes as stored; always contains '/' in a stored record
    std::array<int32_t, kNumberSlots> numbers{};
    std::array<int32_t, kBonusSlots> bonus{};
    std::array<int64_t, kTierSlots> tierWinners{};
    std::array<int64_t, kTierSlots> tierPrize{};
    int64_t carryOver = 0;
    int64_t sales = 0;

    bool operator==(const DrawRecord&) const = default;
};

// A draw's date for display (UTF-8). The record keeps the database file's Shift-JIS bytes, so that the file
// is written back byte for byte; every screen and report converts through here.
std::string drawDateText(const DrawRecord& draw);

// Every draw held, ascending by round, one record per round.
using DrawTable = std::vector<DrawRecord>;

// The round a prediction is made for: the newest round held + 1, or 1 for an empty table.
inline int32_t nextRound(const DrawTable& table) {
    return table.empty() ? 1 : table.back().round + 1;
}

// Largest amount any reader keeps (10^14 yen).
inline constexpr int64_t kAmountLimit = 100000000000000LL;

// Replaces the table with the union by round of its records and the incoming ones; incoming records win,
// and of two incoming records with the same round the later one wins.
void mergeDraws(DrawTable& table, const std::vector<DrawRecord>& incoming);
// The same, taking the incoming records over: into an empty table an ascending list simply moves.
void mergeDraws(DrawTable& table, std::vector<DrawRecord>&& incoming);

// A draw carries prize data when its lowest tier (5等) has winners.
bool hasPrizeData(const DrawRecord& draw, const GameSpec& spec = gameSpec());

} // namespace sorabito
