#include "base/DurableFile.h"
#include "base/TextEncoding.h"
#include "cli/Commands.h"
#include "cli/JsonConvert.h"
#include "cli/TextFormat.h"
#include "cli/TextTable.h"
#include "data/Format.h"
#include "data/OfficialFiles.h"
#include "data/PrizeText.h"
#include "stats/FrequencyRanking.h"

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
    const GameSpec& spec = gameSpec();
    std::vector<TextTable::Column> columns{{"回号", Align::Right}, {"抽せん日", Align::Centre}};
    for (int i = 1; i <= spec.pickCount; ++i) {
        columns.push_back({formatText("N%d", i), Align::Centre});
    }
    columns.insert(columns.end(), {{"B", Align::Centre},
                                   {"合計", Align::Right},
                                   {"奇:偶", Align::Centre},
                                   {"小:大", Align::Centre},
                                   {"1等金額 (口数)", Align::Right},
                                   {"キャリーオーバー", Align::Right}});
    TextTable text(std::move(columns));
    for (auto it = table.rbegin(); it != table.rend(); ++it) {
        const DrawRecord& d = *it;
        std::vector<std::string> row{formatText("%d", d.round), drawDateText(d)};
        int sum = 0;
        int odd = 0;
        int low = 0;
        for (int i = 0; i < spec.pickCount; ++i) {
            row.push_back(twoDigits(d.numbers[i]));
            sum += d.numbers[i];
            odd += d.numbers[i] % 2;
            low += d.numbers[i] <= spec.lowMax ? 1 : 0;
        }
        row.push_back(d.bonus[0] > 0 ? twoDigits(d.bonus[0]) : "");
        row.push_back(formatText("%d", sum));
        row.push_back(formatText("%d:%d", odd, spec.pickCount - odd));
        row.push_back(formatText("%d:%d", low, spec.pickCount - low));
        if (hasPrizeData(d, spec)) {
            row.push_back(d.tierWinners[0] > 0 ? formatText("%s (%lld)", formatGrouped(d.tierPrize[0]).c_str(),
                                                            static_cast<long long>(d.tierWinners[0]))
                                               : "該当なし");
            row.push_back(d.carryOver > 0 ? formatGrouped(d.carryOver) : "0");
        }
        text.addRow(std::move(row));
    }
    text.print(ctx.out());
    return 0;
}

int runFrequency(CommandContext& ctx) {
    const auto entries = rankFrequencies(ctx.loadTable());
    if (ctx.json()) {
        Json list = Json::array();
        for (const auto& e : entries) {
            list.push_back({{"number", e.number}, {"count", e.count}, {"rate", e.rate}, {"rank", e.rank}});
        }
        printJson(ctx.out(), list);
        return 0;
    }
    TextTable text({{"数字", Align::Centre}, {"回数", Align::Right}, {"出現率", Align::Right}, {"順位", Align::Right}});
    for (const auto& e : entries) {
        text.addRow(
            {twoDigits(e.number), formatText("%d", e.count), formatText("%.2f%%", e.rate), formatText("%d", e.rank)});
    }
    text.print(ctx.out());
    return 0;
}

int runLatest(CommandContext& ctx) {
    const DrawTable table = ctx.loadTable();
    if (table.empty()) {
        throw CommandError{"当せんデータがありません。\n「データ取り込み」でデータを取得してください。"};
    }
    const DrawRecord& newest = table.back();
    if (ctx.json()) {
        Json document = drawJson(newest);
        Json tiers = Json::array();
        for (const auto& row : prizeRows(newest)) {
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
    const std::string bytes = readInputFile(ctx.positional()[0]);
    DrawRecord record;
    const bool ok = parseRoundFile(bytes, record);
    if (ctx.json()) {
        printJson(ctx.out(), {{"ok", ok}, {"record", drawJson(record)}});
    } else if (ok) {
        printDrawCard(ctx.out(), record);
    }
    if (!ok) {
        throw CommandError{"回別の結果ファイルとして読めませんでした (5等の当せん口数がないファイルも使えません): " +
                           ctx.positional()[0]};
    }
    return 0;
}

int runParseIndex(CommandContext& ctx) {
    const int32_t latest = parseIndexFile(readInputFile(ctx.positional()[0]));
    if (ctx.json()) {
        printJson(ctx.out(), {{"latestRound", latest}});
    } else {
        ctx.out() << (latest > 0 ? formatText("最新の回号: 第%d回", latest) : "回号が見つかりませんでした。") << '\n';
    }
    return 0;
}

} // namespace sorabito::cli
