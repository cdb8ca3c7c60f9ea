#include "ui/ReportList.h"

#include "platform/gui/QtText.h"
#include "ui/ColumnFit.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QStyle>
#include <QToolTip>

namespace sorabito {

ReportModel::ReportModel(std::vector<ReportColumn> columns, QObject* parent)
    : TextTableModel(parent), columns_(std::move(columns)) {}

namespace {

std::vector<ReportColumn> desktopColumns(const std::vector<ListColumn>& columns) {
    std::vector<ReportColumn> desktop;
    for (const ListColumn& column : columns)
        desktop.push_back({toQString(column.title), cellAlignment(column.align)});
    return desktop;
}

} // namespace

ReportModel::ReportModel(const std::vector<ListColumn>& columns, QObject* parent)
    : ReportModel(desktopColumns(columns), parent) {}

void ReportModel::setTable(const ReportTable& table) {
    std::vector<QStringList> rows;
    rows.reserve(table.rows.size());
    for (const auto& cells : table.rows) {
        QStringList texts;
        for (const std::string& cell : cells)
            texts << toQString(cell);
        rows.push_back(std::move(texts));
    }
    setRows(std::move(rows));
}

void ReportModel::setRows(std::vector<QStringList> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int ReportModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ReportModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QString ReportModel::textAt(int row, int column) const {
    const QStringList& texts = rows_[static_cast<size_t>(row)];
    return column < texts.size() ? texts[column] : QString();
}

ReportList::ReportList(QAbstractItemModel* model, const QRect& geometry, const QString& accessibleName, QWidget* parent)
    : QTableView(parent) {
    // The columns were sized for a dialog font whose digits are half an em; the page font's are wider, and dates,
    // amounts and rates would be cut short. One point less than the page keeps the shares as they are.
    QFont listFont = font();
    listFont.setPointSize(listFont.pointSize() - 1);
    setFont(listFont);
    setModel(model);
    setGeometry(geometry);
    setAccessibleName(accessibleName);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    setWordWrap(false);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setStretchLastSection(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

int ReportList::usableWidth() const {
    return reportRoom(this);
}

void ReportList::fitColumns(std::vector<int> proportions) {
    new ColumnFit(this, std::move(proportions));
}

int ReportList::selectedRow() const {
    const QModelIndexList rows = selectionModel() ? selectionModel()->selectedRows() : QModelIndexList();
    return rows.isEmpty() ? -1 : rows.front().row();
}

bool ReportList::isCellCut(const QModelIndex& index) const {
    if (!index.isValid())
        return false;
    // The style keeps a margin on each side of a cell's text, and the grid line takes one more pixel.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    const int room = columnWidth(index.column()) - (showGrid() ? 1 : 0) - 2 * margin;
    return fontMetrics().horizontalAdvance(index.data().toString()) > room;
}

// Some specified columns are too narrow for their longest texts in this font; hovering such a cell shows it
// whole, as the platform's list views do.
bool ReportList::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QTableView::viewportEvent(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = indexAt(help->pos());
    if (isCellCut(index))
        QToolTip::showText(help->globalPos(), index.data().toString(), viewport(), visualRect(index));
    else
        QToolTip::hideText();
    return true;
}

bool ReportList::event(QEvent* event) {
    // Ctrl+C belongs to the list's own copy, before any shortcut of the window.
    if (copy_ && event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        event->accept();
        return true;
    }
    return QTableView::event(event);
}

void ReportList::keyPressEvent(QKeyEvent* event) {
    if (copy_ && event->matches(QKeySequence::Copy)) {
        if (selectedRow() >= 0)
            copy_();
        event->accept(); // rather than the view's own copy of the current cell
        return;
    }
    QTableView::keyPressEvent(event);
}

void ReportList::contextMenuEvent(QContextMenuEvent* event) {
    if (!copy_) {
        QTableView::contextMenuEvent(event);
        return;
    }
    QMenu menu(this);
    QAction* copy = menu.addAction(QStringLiteral("コピー"));
    copy->setShortcut(QKeySequence::Copy);
    copy->setEnabled(selectedRow() >= 0);
    connect(copy, &QAction::triggered, this, [this] { copy_(); });
    menu.exec(event->globalPos());
    event->accept();
}

} // namespace sorabito
