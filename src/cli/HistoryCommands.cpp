#include "cli/Commands.h"
#include "cli/JsonConvert.h"
#include "cli/TextTable.h"
#include "data/Format.h"
#include "service/BacktestReport.h"
#include "service/DrawReport.h"
#include "service/HistoryListing.h"

namespace sorabito::cli {

int runStatus(CommandContext& ctx) {
    const DrawTable table = ctx.loadTable();
    const HistoryList& history = ctx.loadHistoryList();
    // The desktop program's round box shows 1 until draws are loaded.
    const int32_t targetRound = nextRound(table);
    // With --db the folder's store is not the one read: nothing of it to report.
    const DrawsSetAside aside = ctx.hasDatabaseFile() ? DrawsSetAside{} : ctx.session().draws().setAside();
    if (ctx.json()) {
        Json document = {{"draws", table.size()},
                         {"firstRound", table.empty() ? 0 : table.front().round},
                         {"lastRound", table.empty() ? 0 : table.back().round},
                         {"lastDate", table.empty() ? "" : drawDateText(table.back())},
                         {"targetRound", targetRound},
                         {"historyEntries", history.size()}};
        // Only a database holding lines the table leaves out adds what they are and where they will go.
        if (!aside.empty())
            document["setAside"] = {{"unreadLines", aside.unreadLines},
                                    {"impossibleRounds", aside.impossibleRounds},
                                    {"file", ctx.session().draws().unreadLinesPath().string()}};
        printJson(ctx.out(), document);
        return 0;
    }
    const std::string unreadLine = historyUnreadStatusLine(ctx.session().history().unread());
    std::ostream& out = ctx.out();
    out << drawTableStatus(table) << '\n';
    if (!ctx.hasDatabaseFile())
        for (const std::string& line : setAsideStatusLines(ctx.session().draws()))
            out << line << '\n';
    out << formatText("予想する回: 第%d回", targetRound) << '\n'
        << formatText("予想履歴: %d 口", static_cast<int>(history.size())) << '\n';
    if (!unreadLine.empty())
        out << unreadLine << '\n';
    return 0;
}

int runHistory(CommandContext& ctx) {
    const GameSpec& spec = gameSpec();
    const DrawTable table = ctx.loadTable();
    const HistoryList& history = ctx.loadHistoryList();
    if (ctx.json()) {
        Json list = Json::array();
        for (const HistoryListRow& row : listHistory(history, table, HistoryOrder::Recorded).rows) {
            const HistoryEntry& e = row.entry;
            const MatchResult& match = row.match;
            list.push_back({{"groupId", e.groupId},
                            {"dateTime", e.dateTime},
                            {"round", e.round},
                            {"mode", e.mode},
                            {"hotCold", e.hotCold},
                            {"oddEven", e.oddEven},
                            {"highLow", e.highLow},
                            {"sum", e.sum},
                            {"tail", e.tail},
                            {"hotWindow", e.hotWindow},
                            {"no", e.no},
                            {"numbers", std::vector<int32_t>(e.numbers.begin(), e.numbers.begin() + spec.pickCount)},
                            {"drawn", match.drawn},
                            {"mainMatches", match.mainMatches},
                            {"bonusMatched", match.bonusMatched},
                            {"tier", match.tier}});
            // Only a drawn round's ticket can have been recorded after its draw.
            if (const std::optional<RecordTiming> timing = recordedTiming(e, table)) {
                list.back()["recordedAfterDraw"] = *timing == RecordTiming::AfterClose;
                list.back()["recordTimeUnreadable"] = *timing == RecordTiming::Unreadable;
            }
        }
        printJson(ctx.out(), list);
        return 0;
    }
    if (history.empty()) {
        ctx.out() << kHistoryEmptyText << '\n';
        return 0;
    }
    // Newest run first, the tickets of a run in recorded order, as the history page lists them.
    const HistoryListing listing = listHistory(history, table, HistoryOrder::NewestRunFirst);
    ReportTable report{historyColumns(), {}};
    for (const HistoryListRow& row : listing.rows) {
        report.rows.push_back(historyCells(row));
        report.rows.back().back() += recordedTimingMark(recordedTiming(row.entry, table));
    }
    TextTable(report).print(ctx.out());
    ctx.out() << '\n' << historyCountText(listing.runs, history.size()) << '\n';
    return 0;
}

namespace {

Json tallyJson(const PrizeTally& tally) {
    return {{"tickets", tally.tickets},   {"cost", tally.cost()},
            {"won", tally.won},           {"returnRate", tally.returnRate()},
            {"tierHits", tally.tierHits}, {"unknownAmountHits", tally.unknownAmountHits}};
}

} // namespace

int runRecord(CommandContext& ctx) {
    const DrawTable table = ctx.loadTable();
    const HistoryList& history = ctx.loadHistoryList();
    const RecordedReport report = recordedPredictionsReport(history, table);
    if (ctx.json()) {
        const HistoryValuation valuation = valueRecordedPredictions(history, table);
        Json modes = Json::array();
        for (const ModeValuation& mode : valuation.modes) {
            Json row = tallyJson(mode.tally);
            row["mode"] = mode.mode;
            modes.push_back(std::move(row));
        }
        printJson(ctx.out(), {{"rule", recordedPredictionsRule()},
                              {"modes", modes},
                              {"total", tallyJson(valuation.total)},
                              {"afterDraw", tallyJson(valuation.afterDraw)},
                              {"unreadableTime", tallyJson(valuation.unreadableTime)},
                              {"undrawnTickets", valuation.undrawnTickets},
                              {"note", report.note}});
        return 0;
    }
    ctx.out() << recordedPredictionsRule() << "\n\n";
    TextTable(report.table).print(ctx.out());
    ctx.out() << '\n' << report.note << '\n' << '\n' << backtestIndependenceNotice() << '\n';
    return 0;
}

} // namespace sorabito::cli
