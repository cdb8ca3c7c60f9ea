#include "payout/Yardstick.h"

#include "payout/Ridge.h"

#include <cmath>
#include <limits>

namespace sorabito {

using popularity::RoundRow;

namespace {

constexpr std::array<double, 7> kPenalties{0.3, 1.0, 3.0, 10.0, 30.0, 100.0, 300.0};

size_t columnCount(int32_t maxNumber, int32_t eras) {
    return static_cast<size_t>(maxNumber + 3 + eras);
}

std::vector<double> features(const RoundRow& row, int32_t maxNumber, int32_t eras) {
    std::vector<double> x(columnCount(maxNumber, eras), 0.0);
    const size_t base = static_cast<size_t>(maxNumber);
    for (size_t k = 0; k < 6; ++k) {
        const int32_t n = row.drawn[k];
        x[static_cast<size_t>(n - 1)] = 1.0;
        x[base] += n <= 31;
        for (size_t j = k + 1; j < 6; ++j) {
            const int32_t m = row.drawn[j];
            x[base + 1] += std::abs(m - n) == 1;
            x[base + 2] += m % 10 == n % 10;
        }
    }
    x[base + 3 + static_cast<size_t>(std::min(row.era, eras - 1))] = 1.0;
    return x;
}

std::vector<double> fit(const std::vector<std::vector<double>>& x, const std::vector<RoundRow>& rows, int tier,
                        size_t to, double penalty, size_t numbered) {
    const size_t columns = x.front().size();
    NormalEquations eq(columns);
    for (size_t i = 0; i < to; ++i)
        eq.addRow(x[i].data(), rows[i].logRatio[static_cast<size_t>(tier)]);
    std::vector<double> p(columns, 0.0);
    std::fill(p.begin(), p.begin() + static_cast<std::ptrdiff_t>(numbered), penalty);
    std::vector<bool> keep(columns);
    for (size_t c = 0; c < columns; ++c)
        keep[c] = eq.gram[c * columns + c] > 0.0;
    return solveRidge(eq, p, keep);
}

double predict(const std::vector<double>& x, const std::vector<double>& b) {
    double y = 0.0;
    for (size_t c = 0; c < b.size(); ++c)
        y += x[c] * b[c];
    return y;
}

} // namespace

std::vector<std::array<double, 3>> yardstickLogRatios(const std::vector<RoundRow>& fitRows,
                                                      const std::vector<RoundRow>& heldOut, int32_t maxNumber,
                                                      int32_t eras) {
    std::vector<std::array<double, 3>> predicted(heldOut.size(), std::array<double, 3>{});
    if (fitRows.size() < 50 || eras < 1)
        return predicted;
    std::vector<std::vector<double>> x;
    for (const RoundRow& row : fitRows)
        x.push_back(features(row, maxNumber, eras));
    std::vector<std::vector<double>> held;
    for (const RoundRow& row : heldOut)
        held.push_back(features(row, maxNumber, eras));
    // The era intercepts go unpenalised; everything else shares one penalty.
    const size_t numbered = static_cast<size_t>(maxNumber + 3);
    const size_t split = fitRows.size() - fitRows.size() / 5;
    for (int t = 0; t < 3; ++t) {
        double bestLoss = std::numeric_limits<double>::infinity(), bestPenalty = kPenalties.front();
        for (double penalty : kPenalties) {
            const auto b = fit(x, fitRows, t, split, penalty, numbered);
            if (b.empty())
                continue;
            double loss = 0.0;
            for (size_t i = split; i < fitRows.size(); ++i)
                loss += std::pow(fitRows[i].logRatio[static_cast<size_t>(t)] - predict(x[i], b), 2);
            if (loss < bestLoss) {
                bestLoss = loss;
                bestPenalty = penalty;
            }
        }
        const auto b = fit(x, fitRows, t, fitRows.size(), bestPenalty, numbered);
        if (b.empty())
            continue;
        for (size_t i = 0; i < heldOut.size(); ++i)
            predicted[i][static_cast<size_t>(t)] = predict(held[i], b);
    }
    return predicted;
}

} // namespace sorabito
