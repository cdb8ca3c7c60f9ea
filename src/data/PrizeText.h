#pragma once

#include "data/DrawRecord.h"
#include "data/GameSpec.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sorabito {

// Texts of the latest-result card and list (UTF-8).

// The date followed by "(" weekday ")" when it reads as a real year/month/day date; otherwise unchanged.
std::string formatDateWithWeekday(std::string_view date);

// "-" for no winners, otherwise the grouped count and "口".
std::string winnerCountText(int64_t count);
// "該当なし" for no winners, otherwise the grouped amount and "円".
std::string prizeAmountText(int64_t amount, int64_t count);
// "該当なし" for no winners, otherwise "<amount>円 (<count>口)".
std::string prizeCellText(int64_t amount, int64_t count);

// One prize row of the card: a tier, or the carry-over as the last row.
struct PrizeRow {
    std::string label;
    std::string count;
    std::string amount;
    bool highlighted = false;

    bool operator==(const PrizeRow&) const = default;
};

// Label of tier t (1-based): "1等 (本数字 6 個)", "2等 (5 個+ボーナス)", "3等 (5 個)", ...
std::string tierLabel(int tier, const GameSpec& spec = gameSpec());

// The card's rows for a draw: every tier in order, then the carry-over.
std::vector<PrizeRow> prizeRows(const DrawRecord& draw, const GameSpec& spec = gameSpec());

} // namespace sorabito
