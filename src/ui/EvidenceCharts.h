#pragma once

#include "evidence/Backtest.h"

class QChart;

namespace sorabito {

// Cumulative return rate (yen won over yen paid, in %) after each tested round, one line per method.
QChart* cumulativeReturnChart(const BacktestResult& result);

// Mean matches per ticket of each method with its 95 % interval, against the line of random play (36/43).
QChart* meanMatchesChart(const BacktestResult& result);

} // namespace sorabito
