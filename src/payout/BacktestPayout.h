#pragma once

#include "data/DrawRecord.h"
#include "evidence/Backtest.h"
#include "payout/PopularityModel.h"

#include <optional>
#include <vector>

namespace sorabito {

// One method's tickets valued with the popularity model: the mean expected payout per 200-yen ticket (yen) and
// its 95 % interval with the round as the unit (the mean of each round's tickets varies from round to round with
// the round's sales and carry-over, and the rounds are independent: mean +- 1.96 standard errors of those round
// means; one round gives no spread and an interval of its mean).
struct MethodPayout {
    double mean = 0.0;
    double low = 0.0;
    double high = 0.0;
    int64_t rounds = 0; // rounds with tickets
};

// Each method's tickets, in the order of result.methods. Every round's tickets are valued for that round with a
// model fitted on the rounds before the first tested round and an outlook from the rounds before it, so no
// valuation reads its own round. `fitted` is that fit when the caller has it (a cached one); otherwise it is
// fitted here. None when the rounds before the test are too few to fit the model.
std::optional<std::vector<MethodPayout>> backtestPayouts(const DrawTable& table, const BacktestResult& result,
                                                         const PopularityModel* fitted = nullptr);

// The popularity model's mean expected payout (yen per ticket) of each method's back-test tickets (see above).
std::optional<std::vector<double>> backtestMeanPayouts(const DrawTable& table, const BacktestResult& result);

} // namespace sorabito
