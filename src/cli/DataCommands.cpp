#include "base/DurableFile.h"
#include "base/TextEncoding.h"
#include "cli/Commands.h"
#include "cli/JsonConvert.h"
#include "cli/TextFormat.h"
#include "cli/TextTable.h"
#include "data/Format.h"
#include "service/DrawReport.h"
#include "service/OfficialFileReport.h"

namespace sorabito::cli {

namespace {

// A round or index file: a regular file of at most 1 MB, like the site's own.
std::string readInputFile(const std::string& path) {
    ReadResult<std::string> bytes = readFileBytes(path, kSmallFileLimit);
    if (bytes)
        return std::move(*bytes);
    if (bytes.error().reason == FileFault::NotExist)
        throw CommandError{"ファイルがありません: " + path};
    throw CommandError{"ファイルを読めませんでした: " + path + " (" + bytes.error().text + ")"};
}

} // namespace

int runDraws(CommandContext& ctx) {
    const DrawTable table = ctx.loadTable();
    if (ctx.json()) {
        Json list = Json::array();
        for (const auto& draw : table) {
            list.push_back(drawJson(draw));
        }
        printJson(ctx.out(), list);
        return 0;
    }
    ReportTable report{drawListColumns(), {}};
    for (const DrawListRow& row : drawListRows(table))
        report.rows.push_back(drawListCells(row));
    TextTable(report).print(ctx.out());
    return 0;
}

int runFrequency(CommandContext& ctx) {
    const FrequencyReport report = frequencyReport(ctx.loadTable());
    if (ctx.json()) {
        Json list = Json::array();
        for (const auto& e : report.entries) {
            list.push_back({{"number", e.number}, {"count", e.count}, {"rate", e.rate}, {"rank", e.rank}});
        }
        printJson(ctx.out(), list);
        return 0;
    }
    TextTable(report.table).print(ctx.out());
    return 0;
}

int runLatest(CommandContext& ctx) {
    const DrawTable table = ctx.loadTable();
    if (table.empty()) {
        throw CommandError{kNoDrawsMessage};
    }
    const DrawRecord& newest = table.back();
    if (ctx.json()) {
        Json document = drawJson(newest);
        Json tiers = Json::array();
        for (const auto& row : drawCard(newest).prizes) {
            tiers.push_back({{"label", row.label}, {"count", row.count}, {"amount", row.amount}});
        }
        document["tiers"] = tiers;
        printJson(ctx.out(), document);
        return 0;
    }
    printDrawCard(ctx.out(), newest);
    return 0;
}

int runParseRound(CommandContext& ctx) {
    const RoundFileReport round = readRoundFile(readInputFile(ctx.positional()[0]));
    if (ctx.json()) {
        printJson(ctx.out(), {{"ok", round.ok}, {"record", drawJson(round.record)}});
    } else if (round.ok) {
        printDrawCard(ctx.out(), round.record);
    }
    if (!round.ok) {
        throw CommandError{roundFileRefusal(ctx.positional()[0])};
    }
    return 0;
}

int runParseIndex(CommandContext& ctx) {
    const IndexFileReport index = readIndexFile(readInputFile(ctx.positional()[0]));
    if (ctx.json()) {
        printJson(ctx.out(), {{"latestRound", index.latestRound}});
    } else {
        ctx.out() << index.text << '\n';
    }
    return 0;
}

} // namespace sorabito::cli
