#pragma once

#include "history/HistoryEntry.h"
#include "history/HistoryMatching.h"
#include "ui/TextTableModel.h"

#include <array>
#include <vector>

namespace sorabito {

// The history page's list: one row per stored ticket, newest run first, with how it matched once its round was
// drawn. A refill keeps the entries and their matches (its own snapshot); the cells are written when the view
// asks for them, so a recording does not wait for a thousand rows of text on a page nobody is looking at.
class HistoryListModel : public TextTableModel {
    Q_OBJECT
public:
    static constexpr int kColumns = 13;

    explicit HistoryListModel(QObject* parent);

    // Rows in display order: the runs from the last to the first, each run's tickets in list order.
    void fill(const HistoryList& history, const DrawTable& table);

    // The entry of a row (rows come from fill).
    const HistoryEntry& entryAt(int row) const { return rows_[static_cast<size_t>(row)].entry; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;

private:
    struct Row {
        HistoryEntry entry;
        MatchResult match;
        std::array<int32_t, 6> drawn{}; // the draw's numbers, when drawn
        int32_t bonus = 0;
    };
    QString cellText(const Row& row, int column) const;
    QString textAt(int row, int column) const override { return cellText(rows_[static_cast<size_t>(row)], column); }
    QString titleOf(int column) const override;
    Qt::Alignment alignmentOf(int column) const override;

    std::vector<Row> rows_;
};

} // namespace sorabito
