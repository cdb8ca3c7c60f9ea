#pragma once

#include "evidence/PrizeTally.h"

#include <QString>
#include <QStringList>

class QTableWidget;

namespace sorabito {

// Column titles of a prize tally: 口数, 購入額, 当せん金, 回収率, 1等 .. 5等, 金額不明.
QStringList tallyColumnTitles();
// The cells of one tally in those columns.
QStringList tallyCells(const PrizeTally& tally);

// A read-only report list: full-row selection, grid lines, no row header, numbers right-aligned from `firstNumber`.
void setUpReportTable(QTableWidget* table, const QStringList& titles);
void addReportRow(QTableWidget* table, const QStringList& cells, int firstNumber);

} // namespace sorabito
