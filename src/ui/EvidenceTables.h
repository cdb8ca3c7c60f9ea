#pragma once

#include "evidence/Backtest.h"
#include "evidence/PrizeTally.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QTableWidget;
class QWidget;

namespace sorabito {

// Column titles of a prize tally: 口数, 購入額, 当せん金, 回収率, 1等 .. 5等, うち金額不明 (the hits of the tier
// columns whose tier had no winners that round, so no published amount: counted in their tier, not in yen).
// Titles of two words are set on two lines here and below.
QStringList tallyColumnTitles();
// The cells of one tally in those columns; the rate is "-" without tickets.
QStringList tallyCells(const PrizeTally& tally);

// The columns of a method after its name: the tally's, then "ランダムなら (95%)" (the return of random play with
// as many tickets), the mean matches with their interval, the p-value and the Holm-adjusted one.
QStringList methodColumnTitles();
QStringList methodCells(const MethodSummary& method); // with the method's name first

// A read-only report list: full-row selection, grid lines, no row header, numbers right-aligned from `firstNumber`.
void setUpReportTable(QTableWidget* table, const QStringList& titles);
void addReportRow(QTableWidget* table, const QStringList& cells, int firstNumber);

// The methods' table ("methodTable"): the method, methodColumnTitles and the mean payout the popularity model
// gives a ticket, four rows high. Its columns take their texts' width and share any room beyond (ColumnFit).
QTableWidget* createMethodTable(QWidget* parent);
// A row per method of `result`; `payouts` in the order of result.methods, "-" without them.
void fillMethodTable(QTableWidget* table, const BacktestResult& result,
                     const std::optional<std::vector<double>>& payouts);

// Fixes a report table's height to its header and `rows` rows, with room kept for a sideways scroll bar.
void fixHeightForRows(QTableWidget* table, int rows);

} // namespace sorabito
