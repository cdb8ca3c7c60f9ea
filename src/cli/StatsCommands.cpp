#include "cli/Commands.h"
#include "cli/JsonConvert.h"
#include "cli/TextFormat.h"
#include "cli/TextTable.h"
#include "stats/BlankZones.h"
#include "stats/Overdue.h"
#include "stats/PairStats.h"

#include <limits>

namespace sorabito::cli {

// The stats page fills none of its lists while the draw table is empty: with no draws every number and band would
// read as drawn last time.
int runOverdue(CommandContext& ctx) {
    const DrawTable table = ctx.loadTable();
    const auto entries = table.empty() ? std::vector<OverdueEntry>{} : computeOverdue(table);
    if (ctx.json()) {
        Json list = Json::array();
        for (const auto& e : entries) {
            list.push_back({{"number", e.number}, {"gap", e.gap}, {"z", e.z}, {"label", OverdueLabel(e.z)}});
        }
        printJson(ctx.out(), list);
        return 0;
    }
    TextTable text({{"数字", Align::Centre}, {"未出現", Align::Right}, {"Z値", Align::Right}, {"評価", Align::Left}});
    for (const auto& e : entries) {
        text.addRow(
            {twoDigits(e.number), formatText("%d回", e.gap), formatText("%.2f", e.z), std::string(OverdueLabel(e.z))});
    }
    text.print(ctx.out());
    return 0;
}

int runPairs(CommandContext& ctx) {
    const auto window = ctx.integer("window", 0, std::numeric_limits<int32_t>::max()).value_or(300);
    const auto rows = computePairStats(ctx.loadTable(), static_cast<int32_t>(window));
    if (ctx.json()) {
        Json list = Json::array();
        for (const auto& r : rows) {
            list.push_back({{"first", r.first},
                            {"second", r.second},
                            {"together", r.together},
                            {"expected", r.expected},
                            {"chiSquare", r.chiSquare},
                            {"aboveExpected", r.aboveExpected}});
        }
        printJson(ctx.out(), list);
        return 0;
    }
    TextTable text({{"ペア", Align::Centre},
                    {"同時", Align::Right},
                    {"期待", Align::Right},
                    {"χ²", Align::Right},
                    {"判定", Align::Left},
                    {"期待より", Align::Left}});
    for (const auto& r : rows) {
        text.addRow({formatText("%02d - %02d", r.first, r.second), formatText("%d回", r.together),
                     formatText("%.1f", r.expected), formatText("%.2f", r.chiSquare),
                     r.chiSquare >= kPairSignificance ? "★ 有意" : "", r.aboveExpected ? "多い" : ""});
    }
    text.print(ctx.out());
    return 0;
}

int runZones(CommandContext& ctx) {
    const DrawTable table = ctx.loadTable();
    const auto zones = table.empty() ? std::vector<ZoneStat>{} : computeBlankZones(table);
    if (ctx.json()) {
        Json list = Json::array();
        for (const auto& z : zones) {
            list.push_back({{"low", z.low},
                            {"high", z.high},
                            {"blankDraws", z.blankDraws},
                            {"state", zoneStateText(z.blankDraws)}});
        }
        printJson(ctx.out(), list);
        return 0;
    }
    TextTable text({{"ゾーン", Align::Centre}, {"空白回数", Align::Right}, {"状態", Align::Left}});
    for (const auto& z : zones) {
        text.addRow({formatText("%02d〜%02d", z.low, z.high), formatText("%d回", z.blankDraws),
                     std::string(zoneStateText(z.blankDraws))});
    }
    text.print(ctx.out());
    return 0;
}

} // namespace sorabito::cli
