#pragma once

#include "data/DrawRecord.h"
#include "ui/TextTableModel.h"

#include <QString>
#include <array>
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
    struct Row {
        int32_t round = 0;
        QString date;
        std::array<int32_t, 6> numbers{};
        int32_t bonus = 0;
        int32_t sum = 0;
        int32_t odd = 0;
        int32_t low = 0;
        QString firstPrize; // both empty when the draw has no prize data
        QString carryOver;
    };

    QString cellText(const Row& row, int column) const;
    QString textAt(int row, int column) const override { return cellText(rows_[static_cast<size_t>(row)], column); }
    QString titleOf(int column) const override;
    Qt::Alignment alignmentOf(int column) const override;

    std::vector<Row> rows_;
};

} // namespace sorabito
