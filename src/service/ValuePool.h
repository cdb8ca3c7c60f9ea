#pragma once

#include "payout/ExpectedPayout.h"
#include "payout/ValueSearch.h"

#include <memory>

namespace sorabito {

// The 期待値 page's background walk, kept: the next round's valuation and the best combinations it found, so that
// the page's command is answered from them at once.
class ValuePool {
public:
    ValuePool(std::shared_ptr<const PayoutModel> model, ValueCandidates candidates)
        : model(std::move(model)), candidates(std::move(candidates)) {}
    const std::shared_ptr<const PayoutModel> model;
    const ValueCandidates candidates;
};

struct PredictionRequest;

// A value run's search as the request asks it, with its lists read.
ValueSearchRequest valueSearchRequest(const PredictionRequest& request, const std::vector<int32_t>& include,
                                      const std::vector<int32_t>& exclude);

} // namespace sorabito
