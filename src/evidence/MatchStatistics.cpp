#include "evidence/MatchStatistics.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace sorabito {

namespace {

constexpr double kNormal975 = 1.959963984540054;
constexpr size_t kNumberRoom = 64; // above any game's largest number

} // namespace

void SampleMoments::add(double value) {
    ++count_;
    const double delta = value - mean_;
    mean_ += delta / static_cast<double>(count_);
    squares_ += delta * (value - mean_);
}

double roundMatchVariance(std::span<const std::array<int32_t, kNumberSlots>> tickets, const GameSpec& spec) {
    std::array<double, kNumberRoom> holders{};
    for (const auto& ticket : tickets) {
        std::array<bool, kNumberRoom> seen{};
        for (int s = 0; s < spec.pickCount; ++s) {
            const int32_t n = ticket[static_cast<size_t>(s)];
            if (n >= 1 && n <= spec.maxNumber && static_cast<size_t>(n) < kNumberRoom &&
                !seen[static_cast<size_t>(n)]) {
                seen[static_cast<size_t>(n)] = true;
                holders[static_cast<size_t>(n)] += 1.0;
            }
        }
    }
    double sum = 0.0;
    double squares = 0.0;
    for (double c : holders) {
        sum += c;
        squares += c * c;
    }
    const double numbers = spec.maxNumber;
    const double picks = spec.pickCount;
    const double one = picks / numbers;                                     // P(n drawn)
    const double two = picks * (picks - 1.0) / (numbers * (numbers - 1.0)); // P(n and m drawn), n != m
    return one * (1.0 - one) * squares + (two - one * one) * (sum * sum - squares);
}

void RoundUnitMatches::addRound(int64_t tickets, int64_t matches, double variance) {
    ++rounds_;
    tickets_ += tickets;
    matches_ += matches;
    variance_ += variance;
}

double RoundUnitMatches::mean() const {
    return tickets_ > 0 ? static_cast<double>(matches_) / static_cast<double>(tickets_) : 0.0;
}

double RoundUnitMatches::halfWidth() const {
    return tickets_ > 0 ? kNormal975 * std::sqrt(variance_) / static_cast<double>(tickets_) : 0.0;
}

double RoundUnitMatches::low() const {
    return mean() - halfWidth();
}

double RoundUnitMatches::high() const {
    return mean() + halfWidth();
}

double RoundUnitMatches::pValue(double expectedPerTicket) const {
    if (tickets_ == 0)
        return 1.0;
    const double difference = static_cast<double>(matches_) - expectedPerTicket * static_cast<double>(tickets_);
    if (variance_ <= 0.0)
        return std::fabs(difference) < 1e-9 ? 1.0 : 0.0;
    return normalTwoSidedP(difference / std::sqrt(variance_));
}

double normalTwoSidedP(double z) {
    return std::erfc(std::fabs(z) / std::sqrt(2.0));
}

std::vector<double> holmAdjusted(std::span<const double> pValues) {
    const size_t m = pValues.size();
    std::vector<size_t> order(m);
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return pValues[a] < pValues[b]; });
    std::vector<double> adjusted(m);
    double running = 0.0;
    for (size_t rank = 0; rank < m; ++rank) {
        const size_t i = order[rank];
        running = std::max(running, std::min(1.0, static_cast<double>(m - rank) * pValues[i]));
        adjusted[i] = running;
    }
    return adjusted;
}

} // namespace sorabito
