#include "service/StatsReport.h"

#include "data/Format.h"
#include "data/GameSpec.h"
#include "evidence/MatchStatistics.h"

#include <algorithm>

namespace sorabito {

namespace {

std::string drawsText(int32_t draws) {
    return formatText("%d回", draws);
}

} // namespace

OverdueReport overdueReport(const DrawTable& table) {
    OverdueReport report;
    report.table.columns = {{"数字", CellAlign::Centre},
                            {"未出現", CellAlign::Right},
                            {"Z値", CellAlign::Right},
                            {"評価", CellAlign::Left}};
    if (table.empty())
        return report;
    report.entries = computeOverdue(table);
    for (const OverdueEntry& e : report.entries)
        report.table.rows.push_back(
            {twoDigits(e.number), drawsText(e.gap), formatText("%.2f", e.z), std::string(OverdueLabel(e.z))});
    return report;
}

PairReport pairReport(const DrawTable& table, int32_t window, PairListing listing) {
    PairReport report;
    report.table.columns = {{"ペア", CellAlign::Centre},
                            {"同時", CellAlign::Right},
                            {"期待", CellAlign::Right},
                            {"χ²", CellAlign::Right},
                            {"判定", CellAlign::Left}};
    if (listing == PairListing::Full)
        report.table.columns.push_back({"期待より", CellAlign::Left});
    if (table.empty())
        return report;
    const std::vector<PairStat> pairs = computePairStats(table, window);
    const int32_t drawCount = static_cast<int32_t>(table.size());
    report.family = pairFamily(pairs, window < 1 || window > drawCount ? drawCount : window);
    report.familyLine = pairFamilyText(report.family);
    for (const PairStat& p : pairs) {
        if (listing == PairListing::Page && (!p.aboveExpected || report.entries.size() >= kPagePairRows))
            break;
        std::vector<std::string> row{twoDigits(p.first) + " - " + twoDigits(p.second), drawsText(p.together),
                                     formatText("%.1f", p.expected), formatText("%.2f", p.chiSquare),
                                     p.chiSquare >= kPairSignificance ? "★ 有意" : ""};
        if (listing == PairListing::Full)
            row.push_back(p.aboveExpected ? "多い" : "");
        report.entries.push_back(p);
        report.table.rows.push_back(std::move(row));
    }
    return report;
}

std::string pairFamilyText(const PairFamily& family) {
    return formatText("★ は %d 組中 %d 組 (偶然だけでも約 %.0f 組)。Holm 法で 5 %% に補正すると %d 組。", family.pairs,
                      family.marked, family.markedByChance, family.holdAfterHolm);
}

PairFamily pairFamily(const std::vector<PairStat>& rows, int32_t draws) {
    PairFamily family;
    family.pairs = static_cast<int32_t>(rows.size());
    family.markedByChance = rows.empty() ? 0.0 : markedByChance(draws);
    family.pValues.reserve(rows.size());
    for (const PairStat& p : rows) {
        if (p.chiSquare >= kPairSignificance)
            ++family.marked;
        family.pValues.push_back(pairPValue(p, draws));
    }
    family.holm = holmAdjusted(family.pValues);
    family.holdAfterHolm = static_cast<int32_t>(
        std::count_if(family.holm.begin(), family.holm.end(), [](double p) { return p <= kPairFamilyAlpha; }));
    return family;
}

ZoneReport zoneReport(const DrawTable& table) {
    ZoneReport report;
    report.table.columns = {{"ゾーン", CellAlign::Centre}, {"空白回数", CellAlign::Right}, {"状態", CellAlign::Left}};
    if (table.empty())
        return report;
    report.entries = computeBlankZones(table);
    for (const ZoneStat& z : report.entries)
        report.table.rows.push_back({twoDigits(z.low) + "〜" + twoDigits(z.high), drawsText(z.blankDraws),
                                     std::string(zoneStateText(z.blankDraws))});
    return report;
}

int32_t defaultPairWindow() {
    return gameSpec().defaultPairWindow;
}

std::string pairWindowText(int32_t window) {
    return window > 0 ? formatText("直近 %d 回", window) : std::string("全期間");
}

} // namespace sorabito
