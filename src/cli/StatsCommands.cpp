#include "cli/Commands.h"
#include "cli/JsonConvert.h"
#include "cli/TextTable.h"
#include "service/StatsReport.h"

#include <limits>

namespace sorabito::cli {

int runOverdue(CommandContext& ctx) {
    const OverdueReport report = overdueReport(ctx.loadTable());
    if (ctx.json()) {
        Json list = Json::array();
        for (size_t i = 0; i < report.entries.size(); ++i) {
            const auto& e = report.entries[i];
            list.push_back({{"number", e.number},
                            {"gap", e.gap},
                            {"z", e.z},
                            {"label", report.table.rows[i][OverdueReport::kLabelColumn]}});
        }
        printJson(ctx.out(), list);
        return 0;
    }
    TextTable(report.table).print(ctx.out());
    return 0;
}

int runPairs(CommandContext& ctx) {
    const auto window =
        ctx.integer("window", 0, std::numeric_limits<int32_t>::max()).value_or(defaultPairWindow());
    const PairReport report = pairReport(ctx.loadTable(), static_cast<int32_t>(window), PairListing::Full);
    if (ctx.json()) {
        Json list = Json::array();
        for (const auto& r : report.entries) {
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
    TextTable(report.table).print(ctx.out());
    return 0;
}

int runZones(CommandContext& ctx) {
    const ZoneReport report = zoneReport(ctx.loadTable());
    if (ctx.json()) {
        Json list = Json::array();
        for (size_t i = 0; i < report.entries.size(); ++i) {
            const auto& z = report.entries[i];
            list.push_back({{"low", z.low},
                            {"high", z.high},
                            {"blankDraws", z.blankDraws},
                            {"state", report.table.rows[i][ZoneReport::kStateColumn]}});
        }
        printJson(ctx.out(), list);
        return 0;
    }
    TextTable(report.table).print(ctx.out());
    return 0;
}

} // namespace sorabito::cli
