#include "ui/HistoryListModel.h"

#include "platform/gui/QtText.h"

#include <QBrush>
#include <map>

namespace sorabito {

namespace {
const QColor kOtherRunShade(240, 240, 232);
} // namespace

HistoryListModel::HistoryListModel(QObject* parent) : TextTableModel(parent) {}

void HistoryListModel::fill(const HistoryList& history, const DrawTable& table) {
    HistoryListing listing = listHistory(history, table, HistoryOrder::NewestRunFirst);
    beginResetModel();
    rows_ = std::move(listing.rows);
    runs_ = listing.runs;
    runOfRow_.assign(rows_.size(), 0);
    sharesMinute_.assign(rows_.size(), false);
    // A run's first row and the minute it was made, from the top.
    std::vector<std::pair<size_t, std::string>> starts;
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (i == 0 || rows_[i].entry.groupId != rows_[i - 1].entry.groupId)
            starts.emplace_back(i, rows_[i].entry.dateTime);
        runOfRow_[i] = static_cast<int32_t>(starts.size() - 1);
    }
    std::map<std::string, int> perMinute;
    for (const auto& start : starts)
        ++perMinute[start.second];
    for (size_t i = 0; i < rows_.size(); ++i)
        sharesMinute_[i] = perMinute[rows_[i].entry.dateTime] > 1;
    endResetModel();
}

QVariant HistoryListModel::data(const QModelIndex& index, int role) const {
    if (role == Qt::BackgroundRole && index.isValid() && static_cast<size_t>(index.row()) < runOfRow_.size())
        return runOfRow_[static_cast<size_t>(index.row())] % 2 == 1 ? QVariant(QBrush(kOtherRunShade)) : QVariant();
    return TextTableModel::data(index, role);
}

int HistoryListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int HistoryListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QString HistoryListModel::textAt(int row, int column) const {
    const HistoryListRow& r = rows_[static_cast<size_t>(row)];
    // "YYYYMMDDhhmmss": the seconds of the run's group tell two runs of one minute apart.
    if (column == 0 && sharesMinute_[static_cast<size_t>(row)] && r.entry.groupId.size() == 14)
        return toQString(r.entry.dateTime + ":" + r.entry.groupId.substr(12, 2));
    return toQString(historyCell(r, static_cast<size_t>(column)));
}

QString HistoryListModel::titleOf(int column) const {
    return toQString(historyColumns()[static_cast<size_t>(column)].title);
}

Qt::Alignment HistoryListModel::alignmentOf(int column) const {
    return cellAlignment(historyColumns()[static_cast<size_t>(column)].align);
}

} // namespace sorabito
