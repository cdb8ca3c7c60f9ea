#pragma once

#include "service/ReportTable.h"
#include "stats/BlankZones.h"
#include "stats/Overdue.h"
#include "stats/PairFamily.h"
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

// The family of pairs of one window: how many the chi-square mark (★) flags, how many chance alone would flag,
// and how many hold after Holm's correction at 5 % (the pairs share their draws; Holm's holds whatever that
// does to them).
struct PairFamily {
    int32_t pairs = 0;
    int32_t marked = 0;
    double markedByChance = 0.0;
    int32_t holdAfterHolm = 0;
    // Per pair, in the order of the rows given: the binomial p and Holm's adjusted p.
    std::vector<double> pValues;
    std::vector<double> holm;
};
inline constexpr double kPairFamilyAlpha = 0.05;
PairFamily pairFamily(const std::vector<PairStat>& rows, int32_t draws);

// The stats page lists the strongest pairs above expectation only; the command line lists every pair and says
// which are above expectation in a sixth column.
enum class PairListing { Page, Full };
inline constexpr size_t kPagePairRows = 20;

// Pair affinity over the newest `window` draws: ペア, 同時, 期待, χ², 判定 (and 期待より). The family is read over
// every pair of the window whatever the listing shows; its per-pair figures start with the rows of `entries`.
// familyLine says how many pairs ★ marks, how many chance alone would, and how many hold after Holm's correction
// (empty with no draws).
struct PairReport {
    std::vector<PairStat> entries;
    ReportTable table;
    PairFamily family;
    std::string familyLine;
};
PairReport pairReport(const DrawTable& table, int32_t window, PairListing listing);
// "★ は 903 組中 48 組 (偶然だけでも約 45 組)。Holm 法で 5 % に補正すると 0 組。"
std::string pairFamilyText(const PairFamily& family);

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
