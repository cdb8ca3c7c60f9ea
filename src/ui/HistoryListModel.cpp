#include "ui/HistoryListModel.h"

#include "platform/gui/QtText.h"

namespace sorabito {

HistoryListModel::HistoryListModel(QObject* parent) : TextTableModel(parent) {}

void HistoryListModel::fill(const HistoryList& history, const DrawTable& table) {
    HistoryListing listing = listHistory(history, table, HistoryOrder::NewestRunFirst);
    beginResetModel();
    rows_ = std::move(listing.rows);
    runs_ = listing.runs;
    endResetModel();
}

int HistoryListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int HistoryListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QString HistoryListModel::textAt(int row, int column) const {
    return toQString(historyCell(rows_[static_cast<size_t>(row)], static_cast<size_t>(column)));
}

QString HistoryListModel::titleOf(int column) const {
    return toQString(historyColumns()[static_cast<size_t>(column)].title);
}

Qt::Alignment HistoryListModel::alignmentOf(int column) const {
    return cellAlignment(historyColumns()[static_cast<size_t>(column)].align);
}

} // namespace sorabito
