#include "base/TextEncoding.h"
#include "cli/Commands.h"
#include "cli/JsonConvert.h"
#include "cli/TextFormat.h"
#include "cli/TextTable.h"
#include "data/Format.h"
#include "history/HistoryFile.h"
#include "history/HistoryMatching.h"

namespace sorabito::cli {

int runStatus(CommandContext& ctx) {
    const DrawTable table = ctx.loadTable();
    const HistoryList history = ctx.loadHistoryList();
    // The desktop program's round box shows 1 until draws are loaded.
    const int32_t targetRound = nextRound(table);
    if (ctx.json()) {
        printJson(ctx.out(), {{"draws", table.size()},
                              {"firstRound", table.empty() ? 0 : table.front().round},
                              {"lastRound", table.empty() ? 0 : table.back().round},
                              {"lastDate", table.empty() ? "" : drawDateText(table.back())},
                              {"targetRound", targetRound},
                              {"historyEntries", history.size()}});
        return 0;
    }
    std::ostream& out = ctx.out();
    if (table.empty()) {
        out << "データ未読込 (「データ取り込み」で取得してください)\n";
    } else {
        out << formatText("当せんデータ: 第%d回〜第%d回 (%s回分)\n最新の抽せん日: %s", table.front().round,
                          table.back().round, formatGrouped(static_cast<int64_t>(table.size())).c_str(),
                          drawDateText(table.back()).c_str())
            << '\n';
    }
    out << formatText("予想する回: 第%d回", targetRound) << '\n'
        << formatText("予想履歴: %d 口", static_cast<int>(history.size())) << '\n';
    return 0;
}

int runHistory(CommandContext& ctx) {
    const GameSpec& spec = gameSpec();
    const DrawTable table = ctx.loadTable();
    const HistoryList history = ctx.loadHistoryList();
    const RoundLookup lookup = buildRoundLookup(table);
    if (ctx.json()) {
        Json list = Json::array();
        for (const auto& e : history) {
            const MatchResult match = matchEntry(e, lookup);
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
        }
        printJson(ctx.out(), list);
        return 0;
    }
    if (history.empty()) {
        ctx.out() << "保存された予想はまだありません。予想を実行すると、ここに記録されます。\n";
        return 0;
    }
    std::vector<TextTable::Column> columns{
        {"予想日時", Align::Left}, {"回号", Align::Right}, {"方式", Align::Left}, {"No.", Align::Right}};
    for (int i = 1; i <= spec.pickCount; ++i) {
        columns.push_back({formatText("N%d", i), Align::Centre});
    }
    columns.insert(columns.end(), {{"一致", Align::Centre}, {"結果", Align::Centre}, {"当せん数字 (B)", Align::Left}});
    TextTable text(std::move(columns));
    // Newest run first, the tickets of a run in recorded order, as the history page lists them.
    int groups = 0;
    std::size_t end = history.size();
    while (end > 0) {
        std::size_t begin = end - 1;
        while (begin > 0 && history[begin - 1].groupId == history[end - 1].groupId) {
            --begin;
        }
        ++groups;
        for (std::size_t i = begin; i < end; ++i) {
            const HistoryEntry& e = history[i];
            std::vector<std::string> row{e.dateTime, formatText("%d", e.round), std::string(modeDisplayName(e.mode)),
                                         formatText("%d", e.no)};
            for (int k = 0; k < spec.pickCount; ++k) {
                row.push_back(twoDigits(e.numbers[k]));
            }
            const MatchResult match = matchEntry(e, lookup);
            if (!match.drawn) {
                row.insert(row.end(), {"-", "未抽せん", ""});
            } else {
                const DrawRecord& draw = *lookup.at(e.round);
                std::string drawn = numbersText(draw.numbers.data());
                if (draw.bonus[0] > 0) {
                    drawn += formatText(" (%02d)", draw.bonus[0]);
                }
                row.insert(row.end(), {formatText("%d個", match.mainMatches),
                                       match.tier > 0 ? formatText("%d等", match.tier) : "はずれ", drawn});
            }
            text.addRow(std::move(row));
        }
        end = begin;
    }
    text.print(ctx.out());
    ctx.out() << '\n'
              << formatText("保存された予想: %d 回分 (%d 口)。", groups, static_cast<int>(history.size())) << '\n';
    return 0;
}

} // namespace sorabito::cli
