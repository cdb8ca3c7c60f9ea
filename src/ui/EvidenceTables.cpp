#include "ui/EvidenceTables.h"

#include "evidence/BacktestText.h"
#include "platform/gui/QtText.h"
#include "ui/ColumnFit.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>

namespace sorabito {

namespace {

QStringList texts(const std::vector<std::string>& items) {
    QStringList list;
    for (const std::string& item : items)
        list << toQString(item);
    return list;
}

// A long title on two lines, so that its column is as narrow as its figures: broken before its bracket or
// after "うち".
QString twoLines(QString title) {
    if (const int space = title.indexOf(QLatin1Char(' ')); space > 0)
        title[space] = QLatin1Char('\n');
    else if (title.startsWith(QStringLiteral("うち")))
        title.insert(2, QLatin1Char('\n'));
    return title;
}

} // namespace

QStringList tallyColumnTitles() {
    QStringList titles;
    for (const std::string& title : tallyColumnTexts())
        titles << twoLines(toQString(title));
    return titles;
}

QStringList tallyCells(const PrizeTally& tally) {
    return texts(tallyCellTexts(tally));
}

QStringList methodColumnTitles() {
    return tallyColumnTitles() << QStringLiteral("ランダムなら\n(95%)") << QStringLiteral("平均一致数\n(95%区間)")
                               << QStringLiteral("p値") << QStringLiteral("補正後\np値");
}

QStringList methodCells(const MethodSummary& method) {
    const auto percent = [](double share) { return QString::asprintf("%.1f%%", share * 100.0); };
    const auto pText = [](const std::optional<double>& p) {
        return p ? toQString(pValueText(*p)) : QStringLiteral("-");
    };
    return QStringList{toQString(backtestMethodName(method.method))}
           << tallyCells(method.tally) << percent(method.luck.low) + QStringLiteral("〜") + percent(method.luck.high)
           << toQString(matchIntervalText(method)) << pText(method.pValue) << pText(method.pValueAdjusted);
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

QTableWidget* createMethodTable(QWidget* parent) {
    auto* table = new QTableWidget(parent);
    table->setObjectName(QStringLiteral("methodTable"));
    QStringList titles{QStringLiteral("予想方法")};
    setUpReportTable(table, titles << methodColumnTitles() << QStringLiteral("期待払戻\n(人気モデル)"));
    fixHeightForRows(table, 4);
    // Every column gets its texts' width; room beyond that is shared evenly.
    new ColumnFit(table, std::vector<int>(static_cast<size_t>(table->columnCount()), 1));
    return table;
}

void fillMethodTable(QTableWidget* table, const BacktestResult& result,
                     const std::optional<std::vector<double>>& payouts) {
    table->setRowCount(0);
    for (size_t i = 0; i < result.methods.size(); ++i)
        addReportRow(table,
                     methodCells(result.methods[i])
                         << (payouts ? QString::asprintf("%.1f円", (*payouts)[i]) : QStringLiteral("-")),
                     1);
}

void fixHeightForRows(QTableWidget* table, int rows) {
    table->setFixedHeight(table->verticalHeader()->defaultSectionSize() * rows +
                          table->horizontalHeader()->sizeHint().height() +
                          table->horizontalScrollBar()->sizeHint().height() + 2 * table->frameWidth() + 2);
}

} // namespace sorabito
