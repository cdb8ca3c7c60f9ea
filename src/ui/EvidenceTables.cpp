#include "ui/EvidenceTables.h"

#include "evidence/BacktestText.h"
#include "platform/gui/QtText.h"

#include <QHeaderView>
#include <QTableWidget>

namespace sorabito {

namespace {

QStringList texts(const std::vector<std::string>& items) {
    QStringList list;
    for (const std::string& item : items)
        list << toQString(item);
    return list;
}

} // namespace

QStringList tallyColumnTitles() {
    return texts(tallyColumnTexts());
}

QStringList tallyCells(const PrizeTally& tally) {
    return texts(tallyCellTexts(tally));
}

void setUpReportTable(QTableWidget* table, const QStringList& titles) {
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setShowGrid(true);
    table->setWordWrap(false);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->horizontalHeader()->setSectionsClickable(false);
    table->horizontalHeader()->setHighlightSections(false);
    table->setColumnCount(static_cast<int>(titles.size()));
    table->setHorizontalHeaderLabels(titles);
    table->setRowCount(0);
}

void addReportRow(QTableWidget* table, const QStringList& cells, int firstNumber) {
    const int row = table->rowCount();
    table->insertRow(row);
    for (int column = 0; column < cells.size(); ++column) {
        auto* item = new QTableWidgetItem(cells[column]);
        item->setTextAlignment(column >= firstNumber ? Qt::AlignRight | Qt::AlignVCenter
                                                     : Qt::AlignLeft | Qt::AlignVCenter);
        table->setItem(row, column, item);
    }
}

} // namespace sorabito
