#pragma once

#include "service/HistoryListing.h"
#include "ui/TextTableModel.h"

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
    // How many runs the rows hold.
    int32_t runCount() const { return runs_; }

    // Rows of every other run get a shaded background, so that each run reads as one block.
    QVariant data(const QModelIndex& index, int role) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;

private:
    QString textAt(int row, int column) const override;
    QString titleOf(int column) const override;
    Qt::Alignment alignmentOf(int column) const override;

    std::vector<HistoryListRow> rows_;
    // Per row: the run's place from the top, and whether another run was made in the same minute (its time
    // then shows the seconds, so the two read apart).
    std::vector<int32_t> runOfRow_;
    std::vector<bool> sharesMinute_;
    int32_t runs_ = 0;
};

} // namespace sorabito
