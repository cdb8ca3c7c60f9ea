#pragma once

#include "data/DrawRecord.h"
#include "data/PrizeText.h"
#include "service/ReportTable.h"
#include "stats/FrequencyRanking.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace sorabito {

// The texts of the draws: the draw list, the frequency ranking, the latest-result card and the messages about
// an empty table (UTF-8).

inline constexpr const char* kNoDrawsMessage =
    "当せんデータがありません。\n「データ取り込み」でデータを取得してください。";

// "データ未読込 (…)" or "当せんデータ: 第1回〜第2085回 (2,085回分)\n最新の抽せん日: 2026/03/16".
std::string drawTableStatus(const DrawTable& table);

// One draw of the list, newest first; the texts of its cells are written only when asked for (thousands of rows).
struct DrawListRow {
    int32_t round = 0;
    std::string date;
    std::array<int32_t, 6> numbers{};
    int32_t bonus = 0;
    int32_t sum = 0;
    int32_t odd = 0;
    int32_t low = 0;
    std::string firstPrize; // both empty when the draw has no prize data
    std::string carryOver;
};

// 回号, 抽せん日, N1..N6, B, 合計, 奇:偶, 小:大, 1等金額 (口数), キャリーオーバー.
const std::vector<ListColumn>& drawListColumns();
// The table's draws, newest first.
std::vector<DrawListRow> drawListRows(const DrawTable& table);
std::string drawListCell(const DrawListRow& row, size_t column);
std::vector<std::string> drawListCells(const DrawListRow& row);

// The frequency ranking: 数字, 回数, 出現率, 順位.
struct FrequencyReport {
    std::vector<FrequencyEntry> entries;
    ReportTable table;
};
FrequencyReport frequencyReport(const DrawTable& table);

// One draw as the latest-result card shows it.
struct DrawCard {
    std::string heading; // "第 2085 回"
    std::string date;    // "2026/03/16(月)"
    std::string numbers; // "03 11 19 24 36 42"
    std::string bonus;   // "07", empty when none was drawn
    std::vector<PrizeRow> prizes;
};
DrawCard drawCard(const DrawRecord& draw);
// The card read out line by line: heading, date, numbers, bonus, then each prize row.
std::vector<std::string> drawCardLines(const DrawCard& card);

// The latest-result window's list of recent draws: 回別, 抽せん日, 本数字, B, then one column per tier.
ReportTable recentDrawsTable(const std::vector<DrawRecord>& newestFirst);
// The line under the card: which draw it shows, or that there is none.
std::string latestResultStatus(const std::vector<DrawRecord>& newestFirst);

} // namespace sorabito
