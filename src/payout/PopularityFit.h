#pragma once

#include "payout/PopularityFeatures.h"

#include <vector>

namespace sorabito::popularity {

inline constexpr size_t kMinimumFitRounds = 200;

struct FitChoice {
    std::vector<double> coefficients; // per column of the layout; empty when the fit failed
    std::vector<bool> keep;           // columns the held-out rounds kept
    double machineShare = 0.0;
    double ridgeNumbers = 0.0;
    double ridgeShapes = 0.0;
};

// Chooses the machine share, the two penalties and the shape features by how well a fit on the older four
// fifths of the rows predicts the newest fifth, then fits the chosen model on all rows.
FitChoice fitPopularity(const std::vector<RoundRow>& rows, const Layout& layout);

} // namespace sorabito::popularity
