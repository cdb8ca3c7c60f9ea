#pragma once

#include "service/DrawReport.h"
#include "ui/TextTableModel.h"

#include <vector>

namespace sorabito {

// The draws page's list: one row per draw, newest first. A refresh keeps only the figures of each draw (its
// own snapshot, so the view never reads a table that is being changed); the cells are written when the view
// asks for them, so thousands of draws refill at once.
class DrawListModel : public TextTableModel {
    Q_OBJECT
public:
    static constexpr int kColumns = 14;

    explicit DrawListModel(QObject* parent);

    void fill(const DrawTable& table);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;

private:
    QString textAt(int row, int column) const override;
    QString titleOf(int column) const override;
    Qt::Alignment alignmentOf(int column) const override;

    std::vector<DrawListRow> rows_;
};

} // namespace sorabito
