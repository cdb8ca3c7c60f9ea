#include "service/DrawReport.h"

#include "data/Format.h"
#include "data/GameSpec.h"
#include "theory/TicketText.h"

namespace sorabito {

std::string drawTableStatus(const DrawTable& table) {
    if (table.empty())
        return "データ未読込 (「データ取り込み」で取得してください)";
    return formatText("当せんデータ: 第%d回〜第%d回 (%s回分)\n最新の抽せん日: %s", table.front().round,
                      table.back().round, formatGrouped(static_cast<int64_t>(table.size())).c_str(),
                      drawDateText(table.back()).c_str());
}

const std::vector<ListColumn>& drawListColumns() {
    static const std::vector<ListColumn> columns = [] {
        std::vector<ListColumn> list{{"回号", CellAlign::Right}, {"抽せん日", CellAlign::Centre}};
        for (int i = 1; i <= 6; ++i)
            list.push_back({formatText("N%d", i), CellAlign::Centre});
        list.insert(list.end(), {{"B", CellAlign::Centre},
                                 {"合計", CellAlign::Right},
                                 {"奇:偶", CellAlign::Centre},
                                 {"小:大", CellAlign::Centre},
                                 {"1等金額 (口数)", CellAlign::Right},
                                 {"キャリーオーバー", CellAlign::Right}});
        return list;
    }();
    return columns;
}

std::vector<DrawListRow> drawListRows(const DrawTable& table) {
    const GameSpec& spec = gameSpec();
    std::vector<DrawListRow> rows;
    rows.reserve(table.size());
    for (auto it = table.rbegin(); it != table.rend(); ++it) {
        const DrawRecord& draw = *it;
        DrawListRow row;
        row.round = draw.round;
        row.date = drawDateText(draw);
        for (int i = 0; i < spec.pickCount; ++i) {
            const int32_t n = draw.numbers[static_cast<size_t>(i)];
            row.numbers[static_cast<size_t>(i)] = n;
            row.sum += n;
            row.odd += n % 2;
            row.low += n <= spec.lowMax ? 1 : 0;
        }
        row.bonus = draw.bonus[0];
        if (hasPrizeData(draw, spec)) {
            row.firstPrize = draw.tierWinners[0] > 0 ? formatText("%s (%lld)", formatGrouped(draw.tierPrize[0]).c_str(),
                                                                  static_cast<long long>(draw.tierWinners[0]))
                                                     : "該当なし";
            row.carryOver = draw.carryOver > 0 ? formatGrouped(draw.carryOver) : "0";
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string drawListCell(const DrawListRow& row, size_t column) {
    const int picks = gameSpec().pickCount;
    switch (column) {
    case 0:
        return formatText("%d", row.round);
    case 1:
        return row.date;
    case 8:
        return row.bonus > 0 ? twoDigits(row.bonus) : std::string();
    case 9:
        return formatText("%d", row.sum);
    case 10:
        return formatText("%d:%d", row.odd, picks - row.odd);
    case 11:
        return formatText("%d:%d", row.low, picks - row.low);
    case 12:
        return row.firstPrize;
    case 13:
        return row.carryOver;
    default:
        return twoDigits(row.numbers[column - 2]);
    }
}

std::vector<std::string> drawListCells(const DrawListRow& row) {
    std::vector<std::string> cells;
    for (size_t column = 0; column < drawListColumns().size(); ++column)
        cells.push_back(drawListCell(row, column));
    return cells;
}

FrequencyReport frequencyReport(const DrawTable& table) {
    FrequencyReport report;
    report.table.columns = {{"数字", CellAlign::Centre},
                            {"回数", CellAlign::Right},
                            {"出現率", CellAlign::Right},
                            {"順位", CellAlign::Right}};
    report.entries = rankFrequencies(table);
    for (const FrequencyEntry& e : report.entries)
        report.table.rows.push_back(
            {twoDigits(e.number), formatText("%d", e.count), formatText("%.2f%%", e.rate), formatText("%d", e.rank)});
    return report;
}

DrawCard drawCard(const DrawRecord& draw) {
    DrawCard card;
    card.heading = formatText("第 %d 回", draw.round);
    card.date = formatDateWithWeekday(drawDateText(draw));
    card.numbers = numbersText(draw.numbers.data());
    if (draw.bonus[0] > 0)
        card.bonus = twoDigits(draw.bonus[0]);
    card.prizes = prizeRows(draw);
    return card;
}

std::vector<std::string> drawCardLines(const DrawCard& card) {
    std::vector<std::string> lines{card.heading, "抽せん日 " + card.date, "本数字 " + card.numbers};
    if (!card.bonus.empty())
        lines.push_back("ボーナス " + card.bonus);
    for (const PrizeRow& row : card.prizes) {
        std::string line = row.label;
        for (const std::string& part : {row.count, row.amount})
            if (!part.empty())
                line += "  " + part;
        lines.push_back(std::move(line));
    }
    return lines;
}

ReportTable recentDrawsTable(const std::vector<DrawRecord>& newestFirst) {
    const GameSpec& spec = gameSpec();
    ReportTable table;
    table.columns = {{"回別", CellAlign::Left},
                     {"抽せん日", CellAlign::Left},
                     {"本数字", CellAlign::Centre},
                     {"B", CellAlign::Centre}};
    for (int t = 1; t <= spec.tierCount; ++t)
        table.columns.push_back({formatText("%d等", t), CellAlign::Right});
    for (const DrawRecord& draw : newestFirst) {
        std::vector<std::string> row{formatText("第%d回", draw.round), drawDateText(draw),
                                     numbersText(draw.numbers.data()),
                                     draw.bonus[0] > 0 ? twoDigits(draw.bonus[0]) : std::string()};
        const bool prizes = hasPrizeData(draw);
        for (int t = 1; t <= spec.tierCount; ++t) {
            const size_t i = static_cast<size_t>(t - 1);
            row.push_back(prizes ? prizeCellText(draw.tierPrize[i], draw.tierWinners[i]) : std::string());
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

std::string latestResultStatus(const std::vector<DrawRecord>& newestFirst) {
    if (newestFirst.empty())
        return "当せんデータがありません。「データ取り込み」でデータを取得してください。";
    const DrawRecord& newest = newestFirst.front();
    return formatText("取り込み済みデータの最新回を表示しています (第%d回 %s まで)。", newest.round,
                      formatDateWithWeekday(drawDateText(newest)).c_str()) +
           "新しい回は「データ取り込み」で取得できます。";
}

} // namespace sorabito
