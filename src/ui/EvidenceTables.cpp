#include "ui/EvidenceTables.h"

#include "data/Format.h"
#include "platform/gui/QtText.h"

#include <QHeaderView>
#include <QTableWidget>

namespace sorabito {

namespace {

QString yen(int64_t amount) {
    return toQString(formatGrouped(amount)) + QStringLiteral("円");
}

QString count(int64_t n) {
    return toQString(formatGrouped(n));
}

} // namespace

QStringList tallyColumnTitles() {
    QStringList titles{QStringLiteral("口数"), QStringLiteral("購入額"), QStringLiteral("当せん金"),
                       QStringLiteral("回収率")};
    for (int t = 1; t <= kPrizeTiers; ++t)
        titles << QString::asprintf("%d等", t);
    titles << QStringLiteral("金額不明");
    return titles;
}

QStringList tallyCells(const PrizeTally& tally) {
    QStringList cells{count(tally.tickets), yen(tally.cost()), yen(tally.won),
                      QString::asprintf("%.1f%%", tally.returnRate() * 100.0)};
    for (int64_t hits : tally.tierHits)
        cells << count(hits);
    cells << count(tally.unknownAmountHits);
    return cells;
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
