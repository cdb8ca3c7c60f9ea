#pragma once

#include "history/HistoryEntry.h"
#include "history/HistoryMatching.h"
#include "service/ReportTable.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace sorabito {

// One stored ticket with how it matched once its round was drawn.
struct HistoryListRow {
    HistoryEntry entry;
    MatchResult match;
    std::array<int32_t, 6> drawn{}; // the draw's numbers, when drawn
    int32_t bonus = 0;
};

enum class HistoryOrder {
    Recorded,       // as the file holds them
    NewestRunFirst, // the runs from the last to the first, each run's tickets in list order (the lists)
};

struct HistoryListing {
    std::vector<HistoryListRow> rows;
    int32_t runs = 0;
};

HistoryListing listHistory(const HistoryList& history, const DrawTable& table, HistoryOrder order);

// 予想日時, 回号, 方式, No., N1..N6, 一致, 結果, 当せん数字 (B).
const std::vector<ListColumn>& historyColumns();
// The text of one cell; cheap enough to write only when a list shows it.
std::string historyCell(const HistoryListRow& row, size_t column);
std::vector<std::string> historyCells(const HistoryListRow& row);

inline constexpr const char* kHistoryEmptyText =
    "保存された予想はまだありません。予想を実行すると、ここに記録されます。";
// "保存された予想: 3 回分 (30 口)。"
std::string historyCountText(int32_t runs, size_t tickets);
// The history page's line above its list.
std::string historySummary(int32_t runs, size_t tickets);

// The chosen entries (in list order) as the clipboard gets them: each run's tickets under its heading line.
std::string historyClipboardText(std::span<const HistoryEntry> entries);

} // namespace sorabito
