#pragma once

#include "service/ReportTable.h"
#include "stats/BlankZones.h"
#include "stats/Overdue.h"
#include "stats/PairStats.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sorabito {

// The three lists of the statistics: the values (for JSON) and the same rows as texts. With no draws all three
// are empty: every number and band would read as drawn last time.

// Overdue numbers: 数字, 未出現, Z値, 評価.
struct OverdueReport {
    std::vector<OverdueEntry> entries;
    ReportTable table;
    static constexpr size_t kLabelColumn = 3;
};
OverdueReport overdueReport(const DrawTable& table);

// The stats page lists the strongest pairs above expectation only; the command line lists every pair and says
// which are above expectation in a sixth column.
enum class PairListing { Page, Full };
inline constexpr size_t kPagePairRows = 20;

// Pair affinity over the newest `window` draws: ペア, 同時, 期待, χ², 判定 (and 期待より).
struct PairReport {
    std::vector<PairStat> entries;
    ReportTable table;
};
PairReport pairReport(const DrawTable& table, int32_t window, PairListing listing);

// Blank zones: ゾーン, 空白回数, 状態.
struct ZoneReport {
    std::vector<ZoneStat> entries;
    ReportTable table;
    static constexpr size_t kStateColumn = 2;
};
ZoneReport zoneReport(const DrawTable& table);

// The pair window when nothing chose one.
int32_t defaultPairWindow();

// "直近 300 回", or "全期間" for the whole period (0).
std::string pairWindowText(int32_t window);

} // namespace sorabito
