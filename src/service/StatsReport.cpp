#include "service/StatsReport.h"

#include "data/Format.h"
#include "data/GameSpec.h"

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
    for (const PairStat& p : computePairStats(table, window)) {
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
