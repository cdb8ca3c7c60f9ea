#include "service/HistoryListing.h"

#include "data/Format.h"
#include "theory/PredictionKind.h"
#include "theory/TicketText.h"

#include <algorithm>

namespace sorabito {

namespace {

HistoryListRow rowOf(const HistoryEntry& entry, const RoundLookup& lookup) {
    HistoryListRow row{entry, matchEntry(entry, lookup), {}, 0};
    if (row.match.drawn) {
        const DrawRecord& draw = *lookup.at(entry.round);
        std::copy(draw.numbers.begin(), draw.numbers.begin() + 6, row.drawn.begin());
        row.bonus = draw.bonus[0];
    }
    return row;
}

} // namespace

HistoryListing listHistory(const HistoryList& history, const DrawTable& table, HistoryOrder order) {
    const RoundLookup lookup = buildRoundLookup(table);
    HistoryListing listing;
    listing.rows.reserve(history.size());
    size_t end = history.size();
    while (end > 0) {
        size_t begin = end - 1;
        while (begin > 0 && history[begin - 1].groupId == history[end - 1].groupId)
            --begin;
        ++listing.runs;
        if (order == HistoryOrder::NewestRunFirst)
            for (size_t i = begin; i < end; ++i)
                listing.rows.push_back(rowOf(history[i], lookup));
        end = begin;
    }
    if (order == HistoryOrder::Recorded)
        for (const HistoryEntry& entry : history)
            listing.rows.push_back(rowOf(entry, lookup));
    return listing;
}

const std::vector<ListColumn>& historyColumns() {
    static const std::vector<ListColumn> columns = [] {
        std::vector<ListColumn> list{{"予想日時", CellAlign::Left},
                                     {"回号", CellAlign::Right},
                                     {"方式", CellAlign::Left},
                                     {"No.", CellAlign::Right}};
        for (int i = 1; i <= 6; ++i)
            list.push_back({formatText("N%d", i), CellAlign::Centre});
        list.insert(list.end(),
                    {{"一致", CellAlign::Centre}, {"結果", CellAlign::Centre}, {"当せん数字 (B)", CellAlign::Left}});
        return list;
    }();
    return columns;
}

std::string historyCell(const HistoryListRow& row, size_t column) {
    const HistoryEntry& entry = row.entry;
    switch (column) {
    case 0:
        return entry.dateTime;
    case 1:
        return formatText("%d", entry.round);
    case 2:
        return std::string(modeDisplayName(entry.mode));
    case 3:
        return formatText("%d", entry.no);
    case 10:
        return row.match.drawn ? formatText("%d個", row.match.mainMatches) : "-";
    case 11:
        if (!row.match.drawn)
            return "未抽せん";
        return row.match.tier > 0 ? formatText("%d等", row.match.tier) : "はずれ";
    case 12: {
        if (!row.match.drawn)
            return {};
        // "03 11 19 24 36 42 (07)": the draw's numbers, and its bonus when one was drawn.
        std::string text = numbersText(row.drawn.data());
        if (row.bonus > 0)
            text += " (" + twoDigits(row.bonus) + ")";
        return text;
    }
    default:
        return twoDigits(entry.numbers[column - 4]);
    }
}

std::vector<std::string> historyCells(const HistoryListRow& row) {
    std::vector<std::string> cells;
    for (size_t column = 0; column < historyColumns().size(); ++column)
        cells.push_back(historyCell(row, column));
    return cells;
}

std::string historyCountText(int32_t runs, size_t tickets) {
    return formatText("保存された予想: %d 回分 (%d 口)。", runs, static_cast<int>(tickets));
}

std::string historySummary(int32_t runs, size_t tickets) {
    if (tickets == 0)
        return kHistoryEmptyText;
    return historyCountText(runs, tickets) + "抽せん後に「データ取り込み」を行うと、一致数と結果が表示されます。";
}

std::string historyClipboardText(std::span<const HistoryEntry> entries) {
    std::string text;
    std::vector<NumberedTicket> run;
    for (size_t i = 0; i < entries.size(); ++i) {
        const HistoryEntry& entry = entries[i];
        NumberedTicket ticket{entry.no, {}, {}};
        std::copy(entry.numbers.begin(), entry.numbers.begin() + 6, ticket.numbers.begin());
        std::sort(ticket.numbers.begin(), ticket.numbers.end()); // as a run shown again lists them
        run.push_back(ticket);
        const bool runEnds = i + 1 == entries.size() || entries[i + 1].groupId != entry.groupId;
        if (runEnds) {
            text += ticketClipboardText(entry.round, modeDisplayName(entry.mode), run);
            run.clear();
        }
    }
    return text;
}

} // namespace sorabito
