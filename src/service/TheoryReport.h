#pragma once

#include "data/DrawRecord.h"
#include "service/PredictionReport.h"
#include "service/ReportTable.h"
#include "theory/NumberListsTypes.h"
#include "theory/TheoryProfileTypes.h"
#include "theory/Ticket.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sorabito {

// The command line's reports on the five theories: the profile they judge by, one combination's scores, the
// automatic weights and the reading of the number lists, as the values (for JSON) and the texts (UTF-8).

// The profile of the oldest `count` draws with the hot window `window`, and its lists.
struct ProfileReport {
    TheoryProfile profile;
    std::string heading; // "集計: 300回分  直近: 10回"
    ReportTable shapes;  // 個数, 奇数, 小, ホット
    std::string sumLine; // "合計: 平均 131.2、100〜170 の範囲 …回"
    ReportTable sums;    // 合計, 回数 per ten-wide bucket
    ReportTable tails;   // 末尾, 回数
    std::string hotLine; // "ホット: 03 11 …" or "ホット: (なし)"
    std::string lastLine;
};
ProfileReport profileReport(const DrawTable& table, int64_t count, int32_t window);

// One combination scored against that profile with `weights`, whose hot window becomes `window`.
struct ScoreReport {
    TheoryWeights weights;
    Ticket ticket;
    TicketLine line;      // its numbers, score and details as the result window lists them
    ReportTable theories; // 理論, 重視度, 点数 (0〜1)
    std::string footer;   // "集計: 300回分  直近: 10回"
};
ScoreReport scoreReport(const DrawTable& table, int64_t count, int32_t window, TheoryWeights weights,
                        std::span<const int32_t> numbers);

// The weights an automatic run would use, and their line.
struct AutoWeightsReport {
    TheoryWeights weights;
    std::string text; // "自動配分  …"
};
AutoWeightsReport autoWeightsReport(const DrawTable& table);

// The include and exclude texts read together, and the reading line by line: the two lists, the conflicts,
// each warning led by "・", then the error.
struct NumberListReport {
    NumberListCheck check;
    std::vector<std::string> lines;
};
NumberListReport numberListReport(std::string_view includeText, std::string_view excludeText);

} // namespace sorabito
