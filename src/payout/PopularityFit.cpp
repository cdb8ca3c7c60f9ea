#include "payout/PopularityFit.h"

#include "payout/Ridge.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sorabito::popularity {

namespace {

constexpr std::array<double, 6> kMachineShares{0.0, 0.1, 0.2, 0.3, 0.4, 0.5};
constexpr std::array<double, 6> kNumberPenalties{1.0, 3.0, 10.0, 30.0, 100.0, 300.0};
constexpr std::array<double, 5> kShapePenalties{0.1, 1.0, 10.0, 100.0, 1000.0};
constexpr double kHeldOutShare = 0.2;
// A round whose winners fall below the machine-picked share still says "very unpopular", not "impossible".
constexpr double kFloor = 0.05;

double humanTarget(double logRatio, double machineShare) {
    const double human = (std::exp(logRatio) - machineShare) / (1.0 - machineShare);
    return std::log(std::max(human, kFloor));
}

double toLogRatio(double humanLog, double machineShare) {
    return std::log(machineShare + (1.0 - machineShare) * std::exp(humanLog));
}

struct Design {
    size_t columns = 0;
    std::vector<double> x; // rows x tiers x columns

    const double* row(size_t r, int tier) const { return &x[(r * kTiers + static_cast<size_t>(tier)) * columns]; }
};

// The rows' X'X (the same for every machine share) and, per share, X'y.
NormalEquations gatherGram(const Design& design, size_t from, size_t to) {
    NormalEquations eq(design.columns);
    for (size_t r = from; r < to; ++r)
        for (int t = 0; t < kTiers; ++t)
            eq.addRow(design.row(r, t), 0.0);
    return eq;
}

NormalEquations withTargets(NormalEquations eq, const Design& design, const std::vector<RoundRow>& rows, size_t from,
                            size_t to, double machineShare) {
    std::fill(eq.moment.begin(), eq.moment.end(), 0.0);
    for (size_t r = from; r < to; ++r)
        for (int t = 0; t < kTiers; ++t) {
            const double y = humanTarget(rows[r].logRatio[static_cast<size_t>(t)], machineShare);
            const double* x = design.row(r, t);
            for (size_t c = 0; c < design.columns; ++c)
                eq.moment[c] += x[c] * y;
        }
    return eq;
}

double heldOutLoss(const Design& design, const std::vector<RoundRow>& rows, size_t from, const std::vector<double>& b,
                   double machineShare) {
    if (b.empty())
        return std::numeric_limits<double>::infinity();
    double loss = 0.0;
    for (size_t r = from; r < rows.size(); ++r)
        for (int t = 0; t < kTiers; ++t) {
            const double* x = design.row(r, t);
            double human = 0.0;
            for (size_t c = 0; c < design.columns; ++c)
                human += x[c] * b[c];
            const double e = rows[r].logRatio[static_cast<size_t>(t)] - toLogRatio(human, machineShare);
            loss += e * e;
        }
    return loss;
}

std::vector<double> penalties(const Layout& layout, double numbers, double shapes) {
    std::vector<double> p(layout.columns(), 0.0);
    for (int32_t n = 1; n <= layout.maxNumber; ++n)
        p[layout.numberColumn(n)] = numbers;
    for (int f = 0; f < kShapeFeatures; ++f)
        p[layout.shapeColumn(f)] = shapes;
    return p;
}

} // namespace

FitChoice fitPopularity(const std::vector<RoundRow>& rows, const Layout& layout) {
    FitChoice choice;
    Design design;
    design.columns = layout.columns();
    design.x.resize(rows.size() * kTiers * design.columns);
    for (size_t r = 0; r < rows.size(); ++r)
        for (int t = 0; t < kTiers; ++t)
            designRow(layout, rows[r], t, &design.x[(r * kTiers + static_cast<size_t>(t)) * design.columns]);

    const size_t split = rows.size() - static_cast<size_t>(static_cast<double>(rows.size()) * kHeldOutShare);
    const NormalEquations trainGram = gatherGram(design, 0, split);
    std::vector<NormalEquations> train;
    for (double m : kMachineShares)
        train.push_back(withTargets(trainGram, design, rows, 0, split, m));

    // A column no training row touches (an era only the held-out rows reach) would make the system singular.
    std::vector<bool> keep(design.columns, false);
    for (size_t c = 0; c < design.columns; ++c)
        keep[c] = train.front().gram[c * design.columns + c] > 0.0;

    struct Best {
        double loss = std::numeric_limits<double>::infinity();
        size_t share = 0;
        double numbers = 0.0, shapes = 0.0;
    } best;
    auto tune = [&](const std::vector<bool>& columns) {
        Best found;
        for (size_t s = 0; s < kMachineShares.size(); ++s)
            for (double ln : kNumberPenalties)
                for (double ls : kShapePenalties) {
                    const auto b = solveRidge(train[s], penalties(layout, ln, ls), columns);
                    const double loss = heldOutLoss(design, rows, split, b, kMachineShares[s]);
                    if (loss < found.loss)
                        found = {loss, s, ln, ls};
                }
        return found;
    };
    best = tune(keep);
    // Drop shape features one at a time while the held-out rounds are predicted better without them.
    for (bool improved = true; improved;) {
        improved = false;
        size_t dropped = 0;
        double lossWithout = best.loss;
        for (int f = 0; f < kShapeFeatures; ++f) {
            const size_t c = layout.shapeColumn(f);
            if (!keep[c])
                continue;
            std::vector<bool> trial = keep;
            trial[c] = false;
            const auto b = solveRidge(train[best.share], penalties(layout, best.numbers, best.shapes), trial);
            const double loss = heldOutLoss(design, rows, split, b, kMachineShares[best.share]);
            if (loss < lossWithout) {
                lossWithout = loss;
                dropped = c;
                improved = true;
            }
        }
        if (improved) {
            keep[dropped] = false;
            best.loss = lossWithout;
        }
    }
    best = tune(keep);

    // The chosen model, fitted on every row; columns unused in training but present now come back in.
    const double m = kMachineShares[best.share];
    NormalEquations all = trainGram;
    all.add(gatherGram(design, split, rows.size()));
    all = withTargets(std::move(all), design, rows, 0, rows.size(), m);
    for (int t = 0; t < kTiers; ++t)
        for (int e = 0; e < layout.eras; ++e) {
            const size_t c = layout.interceptColumn(t, e);
            keep[c] = all.gram[c * design.columns + c] > 0.0;
        }
    choice.keep = keep;
    choice.machineShare = m;
    choice.ridgeNumbers = best.numbers;
    choice.ridgeShapes = best.shapes;
    choice.coefficients = solveRidge(all, penalties(layout, best.numbers, best.shapes), keep);
    return choice;
}

} // namespace sorabito::popularity
