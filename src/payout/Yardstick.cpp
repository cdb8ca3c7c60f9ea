#include "payout/Yardstick.h"

#include "payout/Ridge.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sorabito {

namespace {

constexpr int kNeighbours = 8;
constexpr std::array<double, 7> kPenalties{0.3, 1.0, 3.0, 10.0, 30.0, 100.0, 300.0};
constexpr std::array<int, 3> kTiers{3, 4, 5};

struct Row {
    int32_t round = 0;
    std::vector<double> x;
    double target = 0.0;        // log winners less the neighbours' median
    double neighbourhood = 0.0; // that median
    double prize = 0.0;
};

std::vector<double> features(const DrawRecord& d, int32_t maxNumber) {
    std::vector<double> x(static_cast<size_t>(maxNumber + 4), 0.0);
    for (int k = 0; k < 6; ++k) {
        const int32_t n = d.numbers[static_cast<size_t>(k)];
        x[static_cast<size_t>(n - 1)] = 1.0;
        x[static_cast<size_t>(maxNumber)] += n <= 31;
        for (int j = k + 1; j < 6; ++j) {
            const int32_t m = d.numbers[static_cast<size_t>(j)];
            x[static_cast<size_t>(maxNumber + 1)] += m - n == 1;
            x[static_cast<size_t>(maxNumber + 2)] += m % 10 == n % 10;
        }
    }
    x.back() = 1.0; // intercept
    return x;
}

std::vector<Row> buildRows(const DrawTable& table, int tier, int32_t maxNumber) {
    const size_t t = static_cast<size_t>(tier - 1);
    std::vector<const DrawRecord*> usable;
    for (const DrawRecord& d : table)
        if (d.tierWinners[t] > 0)
            usable.push_back(&d);
    std::vector<Row> rows;
    for (size_t i = 0; i < usable.size(); ++i) {
        std::vector<double> around;
        for (size_t j = i >= kNeighbours ? i - kNeighbours : 0; j <= i + kNeighbours && j < usable.size(); ++j)
            if (j != i)
                around.push_back(std::log(static_cast<double>(usable[j]->tierWinners[t])));
        if (around.empty())
            continue;
        std::sort(around.begin(), around.end());
        const size_t n = around.size();
        const double median = n % 2 == 1 ? around[n / 2] : 0.5 * (around[n / 2 - 1] + around[n / 2]);
        Row row;
        row.round = usable[i]->round;
        row.x = features(*usable[i], maxNumber);
        row.neighbourhood = median;
        row.target = std::log(static_cast<double>(usable[i]->tierWinners[t])) - median;
        row.prize = static_cast<double>(tier == 5 ? usable[i]->tierWinners[t] : usable[i]->tierPrize[t]);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<double> fit(const std::vector<Row>& rows, size_t from, size_t to, double penalty) {
    const size_t columns = rows.front().x.size();
    NormalEquations eq(columns);
    for (size_t i = from; i < to; ++i)
        eq.addRow(rows[i].x.data(), rows[i].target);
    std::vector<double> p(columns, penalty);
    p.back() = 0.0;
    return solveRidge(eq, p, std::vector<bool>(columns, true));
}

double predict(const Row& row, const std::vector<double>& b) {
    double y = 0.0;
    for (size_t c = 0; c < b.size(); ++c)
        y += row.x[c] * b[c];
    return y;
}

} // namespace

std::array<TierAccuracy, 3> yardstickAccuracy(const DrawTable& table, int32_t cutRound) {
    std::array<TierAccuracy, 3> result{};
    const int32_t maxNumber = gameSpec().maxNumber;
    for (size_t k = 0; k < kTiers.size(); ++k) {
        const std::vector<Row> rows = buildRows(table, kTiers[k], maxNumber);
        const size_t cut = static_cast<size_t>(
            std::count_if(rows.begin(), rows.end(), [&](const Row& r) { return r.round <= cutRound; }));
        if (cut < 50 || cut == rows.size())
            continue;
        // The penalty is chosen on the newest fifth of the fitted rounds, as the model's are.
        const size_t split = cut - cut / 5;
        double bestLoss = std::numeric_limits<double>::infinity(), bestPenalty = kPenalties.front();
        for (double penalty : kPenalties) {
            const auto b = fit(rows, 0, split, penalty);
            if (b.empty())
                continue;
            double loss = 0.0;
            for (size_t i = split; i < cut; ++i)
                loss += std::pow(rows[i].target - predict(rows[i], b), 2);
            if (loss < bestLoss) {
                bestLoss = loss;
                bestPenalty = penalty;
            }
        }
        const auto b = fit(rows, 0, cut, bestPenalty);
        if (b.empty())
            continue;
        std::vector<double> actual, predicted, prize, predictedPrize;
        for (size_t i = cut; i < rows.size(); ++i) {
            const double y = predict(rows[i], b);
            actual.push_back(rows[i].target);
            predicted.push_back(y);
            prize.push_back(rows[i].prize);
            // More winners, smaller prize; 5等 compares winner counts.
            predictedPrize.push_back(kTiers[k] == 5 ? y + rows[i].neighbourhood : -(y + rows[i].neighbourhood));
        }
        result[k] = scoreTier(actual, predicted, prize, predictedPrize);
    }
    return result;
}

} // namespace sorabito
