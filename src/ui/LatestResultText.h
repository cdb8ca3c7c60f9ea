#pragma once

#include "data/GameSpec.h"

#include <QString>
#include <cstdint>
#include <string>

namespace sorabito {

// The date text followed by "(", the weekday (日 to 土) and ")" when it reads as a real year/month/day date,
// otherwise the text unchanged: "2025/01/16" -> "2025/01/16(木)", "2025/02/30" stays.
QString formatDateWithWeekday(const QString& date);

// "-" for no winners, otherwise the grouped count and "口".
QString winnerCountText(int64_t count);
// "該当なし" for no winners, otherwise the grouped amount and "円".
QString prizeAmountText(int64_t amount, int64_t count);
// "該当なし" for no winners, otherwise "600,000,000円 (2口)".
QString prizeCellText(int64_t amount, int64_t count);

// Label of a prize row: "1等 (本数字 6 個)", "2等 (5 個+ボーナス)", "3等 (5 個)".
QString tierLabel(int tier, const TierRule& rule);

// A stored draw date (Shift-JIS bytes) as text.
QString drawDateText(const std::string& storedDate);

} // namespace sorabito
