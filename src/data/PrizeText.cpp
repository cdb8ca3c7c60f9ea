#include "data/PrizeText.h"

#include "data/Format.h"

#include <chrono>
#include <cstdio>

namespace sorabito {

std::string formatDateWithWeekday(std::string_view date) {
    std::string text(date);
    int year = 0;
    int month = 0;
    int day = 0;
    // The platform's day-number dates span the years 100 to 9999; it reads a year below 100 as 19xx or 20xx, so
    // such a date does not convert back to itself.
    if (std::sscanf(text.c_str(), "%d/%d/%d", &year, &month, &day) != 3 || year < 100 || year > 9999 || month < 1 ||
        month > 12 || day < 1 || day > 31) {
        return text;
    }
    const std::chrono::year_month_day ymd{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                          std::chrono::day{static_cast<unsigned>(day)}};
    if (!ymd.ok()) {
        return text;
    }
    static constexpr const char* kDays[] = {"日", "月", "火", "水", "木", "金", "土"};
    const std::chrono::weekday weekday{std::chrono::sys_days{ymd}};
    return text + "(" + kDays[weekday.c_encoding()] + ")";
}

std::string winnerCountText(int64_t count) {
    return count <= 0 ? "-" : formatGrouped(count) + "口";
}

std::string prizeAmountText(int64_t amount, int64_t count) {
    return count <= 0 ? "該当なし" : formatGrouped(amount) + "円";
}

std::string prizeCellText(int64_t amount, int64_t count) {
    return count <= 0 ? "該当なし" : formatGrouped(amount) + "円 (" + formatGrouped(count) + "口)";
}

std::string tierLabel(int tier, const GameSpec& spec) {
    const TierRule& rule = spec.tierRules[tier - 1];
    if (tier == 1)
        return formatText("%d等 (本数字 %d 個)", tier, rule.mainRequired);
    if (rule.bonusRequired == 1)
        return formatText("%d等 (%d 個+ボーナス)", tier, rule.mainRequired);
    return formatText("%d等 (%d 個)", tier, rule.mainRequired);
}

std::vector<PrizeRow> prizeRows(const DrawRecord& draw, const GameSpec& spec) {
    const bool prizeData = hasPrizeData(draw, spec);
    std::vector<PrizeRow> rows;
    for (int t = 1; t <= spec.tierCount; ++t) {
        const int64_t winners = draw.tierWinners[t - 1];
        rows.push_back({tierLabel(t, spec), prizeData ? winnerCountText(winners) : "-",
                        prizeData ? prizeAmountText(draw.tierPrize[t - 1], winners) : "(配当情報なし)",
                        prizeData && winners > 0});
    }
    rows.push_back(
        {"キャリーオーバー (次回へ)", "", prizeData ? formatGrouped(draw.carryOver) + "円" : "-", draw.carryOver > 0});
    return rows;
}

} // namespace sorabito
