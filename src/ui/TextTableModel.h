#pragma once

#include "service/ReportTable.h"

#include <QAbstractTableModel>
#include <QString>

namespace sorabito {

// A composed list's alignment as the desktop's cells take it.
Qt::Alignment cellAlignment(CellAlign align);

// A read-only table whose cells are texts written only when the view asks for them: the same text is shown and
// read out by assistive technology, and every column has its title and alignment, in the header as in the cells.
class TextTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

protected:
    // Only asked for a row below rowCount() and a column below columnCount().
    virtual QString textAt(int row, int column) const = 0;
    virtual QString titleOf(int column) const = 0;
    virtual Qt::Alignment alignmentOf(int column) const = 0;
};

} // namespace sorabito
