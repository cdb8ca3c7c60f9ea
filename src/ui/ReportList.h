#pragma once

#include "ui/TextTableModel.h"

#include <QStringList>
#include <QTableView>
#include <functional>
#include <vector>

namespace sorabito {

struct ReportColumn {
    QString title;
    Qt::Alignment alignment;
};

// Rows of ready texts for a report list; the list is refilled whole, never edited in place.
class ReportModel : public TextTableModel {
    Q_OBJECT
public:
    ReportModel(std::vector<ReportColumn> columns, QObject* parent);
    // The columns of a list the service composes.
    ReportModel(const std::vector<ListColumn>& columns, QObject* parent);

    // Replaces every row at once (one reset, so the view redraws once).
    void setRows(std::vector<QStringList> rows);
    // The rows of a composed list (its columns are the model's).
    void setTable(const ReportTable& table);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;

private:
    QString textAt(int row, int column) const override;
    QString titleOf(int column) const override { return columns_[static_cast<size_t>(column)].title; }
    Qt::Alignment alignmentOf(int column) const override { return columns_[static_cast<size_t>(column)].alignment; }

    std::vector<ReportColumn> columns_;
    std::vector<QStringList> rows_;
};

// A report-style list: whole-row single selection, grid lines, headers that are not buttons, no row numbers.
class ReportList : public QTableView {
    Q_OBJECT
public:
    ReportList(QAbstractItemModel* model, const QRect& geometry, const QString& accessibleName, QWidget* parent);

    // The client width less a vertical scroll bar, which column widths are shares of.
    int usableWidth() const;
    // Widths from the texts and these proportions (ColumnFit), from now on.
    void fitColumns(std::vector<int> proportions);
    // The first selected row, or -1.
    int selectedRow() const;
    // Whether the cell's text is cut short in its column (it then shows whole in a tool tip).
    bool isCellCut(const QModelIndex& index) const;
    // What Ctrl+C and the context menu's "コピー" do; without it the list copies nothing of its own.
    void setCopyAction(std::function<void()> copy) { copy_ = std::move(copy); }

protected:
    bool viewportEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    std::function<void()> copy_;
};

} // namespace sorabito
