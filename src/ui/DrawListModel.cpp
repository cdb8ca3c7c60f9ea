#include "ui/DrawListModel.h"

#include "platform/gui/QtText.h"

namespace sorabito {

DrawListModel::DrawListModel(QObject* parent) : TextTableModel(parent) {}

void DrawListModel::fill(const DrawTable& table) {
    std::vector<DrawListRow> rows = drawListRows(table);
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int DrawListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int DrawListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QString DrawListModel::textAt(int row, int column) const {
    return toQString(drawListCell(rows_[static_cast<size_t>(row)], static_cast<size_t>(column)));
}

QString DrawListModel::titleOf(int column) const {
    return toQString(drawListColumns()[static_cast<size_t>(column)].title);
}

Qt::Alignment DrawListModel::alignmentOf(int column) const {
    return cellAlignment(drawListColumns()[static_cast<size_t>(column)].align);
}

} // namespace sorabito
