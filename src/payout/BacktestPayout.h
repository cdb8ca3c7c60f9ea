#pragma once

#include "data/DrawRecord.h"
#include "evidence/Backtest.h"

#include <optional>
#include <vector>

namespace sorabito {

// The popularity model's mean expected payout (yen per ticket) of each method's back-test tickets, in the order
// of result.methods. Every round's tickets are valued for that round with a model fitted on the rounds before
// the first tested round and an outlook from the rounds before it, so no valuation reads its own round. None
// when the rounds before the test are too few to fit the model.
std::optional<std::vector<double>> backtestMeanPayouts(const DrawTable& table, const BacktestResult& result);

} // namespace sorabito
