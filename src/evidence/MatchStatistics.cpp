/*
 * Tests whether tickets match drawn numbers more or less often than chance would have them. Two
 * routes start from numberHolders, which reduces a round's tickets to a holder count per number:
 * roundMatchVariance supplies the kind of variance RoundUnitMatches takes from its caller for a
 * normal test, and roundMatchDistribution gives ExactMatchTotal the chances it convolves round by
 * round. The holder count keeps the tickets' shared numbers in the reckoning.
 */
#include "evidence/MatchStatistics.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace sorabito {

namespace {

constexpr double kNormal975 = 1.959963984540054;
constexpr size_t kNumberRoom = 64; // above any game's largest number

// How many of a round's tickets hold each number (a number given twice in a ticket counts once): a round's
// total matches is the sum of the drawn numbers' holders.
std::array<int32_t, kNumberRoom> numberHolders(std::span<const std::array<int32_t, kNumberSlots>> tickets,
                                               const GameSpec& spec) {
    std::array<int32_t, kNumberRoom> holders{};
    for (const auto& ticket : tickets) {
        std::array<bool, kNumberRoom> seen{};
        for (int s = 0; s < spec.pickCount; ++s) {
            const int32_t n = ticket[static_cast<size_t>(s)];
            // Slots outside 1..maxNumber are skipped before they can index the arrays, so
            // holders[0] stays 0 and adds nothing to later sums.
            if (n >= 1 && n <= spec.maxNumber && static_cast<size_t>(n) < kNumberRoom &&
                !seen[static_cast<size_t>(n)]) {
                seen[static_cast<size_t>(n)] = true;
                ++holders[static_cast<size_t>(n)];
            }
        }
    }
    return holders;
}

} // namespace

void SampleMoments::add(double value) {
    ++count_;
    const double delta = value - mean_;
    mean_ += delta / static_cast<double>(count_);
    // One factor uses the old mean and one the new, which keeps squares_ the sum of squared
    // deviations: 2 then 4 gives delta 2, mean 3, squares_ 2 and variance 2.
    squares_ += delta * (value - mean_);
}

double roundMatchVariance(std::span<const std::array<int32_t, kNumberSlots>> tickets, const GameSpec& spec) {
    double sum = 0.0;
    double squares = 0.0;
    for (const int32_t held : numberHolders(tickets, spec)) {
        const double c = held;
        sum += c;
        squares += c * c;
    }
    const double numbers = spec.maxNumber;
    const double picks = spec.pickCount;
    const double one = picks / numbers;                                     // P(n drawn)
    const double two = picks * (picks - 1.0) / (numbers * (numbers - 1.0)); // P(n and m drawn), n != m
    // sum * sum - squares is c(n) * c(m) over ordered pairs of different numbers, whose covariance
    // is negative because a number is drawn only once. One ticket of 6 from 43: 6 * 0.1201 - 30 *
    // 0.00286 = about 0.635.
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
    // Without variance the total is certain, as with tickets that hold no valid number, so the
    // division is skipped and only agreement within rounding counts.
    if (variance_ <= 0.0)
        return std::fabs(difference) < 1e-9 ? 1.0 : 0.0;
    return normalTwoSidedP(difference / std::sqrt(variance_));
}

std::vector<double> roundMatchDistribution(std::span<const std::array<int32_t, kNumberSlots>> tickets,
                                           const GameSpec& spec) {
    const std::array<int32_t, kNumberRoom> holders = numberHolders(tickets, spec);
    const auto picks = static_cast<size_t>(std::max(0, spec.pickCount));
    const auto most = static_cast<size_t>(tickets.size()) * picks;
    // ways[j][s]: the ways to choose j of the numbers seen so far with s holders in all (whole numbers, exact in a
    // double up to 2^53, far above C(43, 6)).
    std::vector<std::vector<double>> ways(picks + 1, std::vector<double>(most + 1, 0.0));
    ways[0][0] = 1.0;
    for (int n = 1; n <= spec.maxNumber && static_cast<size_t>(n) < kNumberRoom; ++n) {
        const auto c = static_cast<size_t>(holders[static_cast<size_t>(n)]);
        // j runs downwards so that ways[j - 1] still excludes number n; upwards, n could be picked
        // twice. s + 1 > c means s >= c, and with c = 0 it also ends the loop once s wraps below
        // 0.
        for (size_t j = picks; j >= 1; --j)
            for (size_t s = most; s + 1 > c; --s)
                ways[j][s] += ways[j - 1][s - c];
    }
    double all = 0.0;
    for (double w : ways[picks])
        all += w;
    std::vector<double> distribution(most + 1, 0.0);
    for (size_t s = 0; s <= most; ++s)
        distribution[s] = all > 0.0 ? ways[picks][s] / all : (s == 0 ? 1.0 : 0.0);
    while (distribution.size() > 1 && distribution.back() == 0.0)
        distribution.pop_back();
    return distribution;
}

void ExactMatchTotal::addRound(std::span<const std::array<int32_t, kNumberSlots>> tickets, int64_t matches,
                               const GameSpec& spec) {
    observed_ += matches;
    const std::vector<double> round = roundMatchDistribution(tickets, spec);
    std::vector<double> sum(mass_.size() + round.size() - 1, 0.0);
    for (size_t a = 0; a < mass_.size(); ++a) {
        if (mass_[a] == 0.0)
            continue;
        for (size_t b = 0; b < round.size(); ++b)
            sum[a + b] += mass_[a] * round[b];
    }
    constexpr double kNegligible = 1e-40;
    size_t from = 0;
    // Dropped chance moves to a tail sum and offset_ follows the cut, so mass_[i] remains the
    // chance of total offset_ + i. At least one entry is kept, since the next round's array size
    // subtracts 1.
    while (from + 1 < sum.size() && sum[from] < kNegligible)
        droppedLow_ += sum[from++];
    size_t to = sum.size();
    while (to > from + 1 && sum[to - 1] < kNegligible)
        droppedHigh_ += sum[--to];
    mass_.assign(sum.begin() + static_cast<std::ptrdiff_t>(from), sum.begin() + static_cast<std::ptrdiff_t>(to));
    offset_ += static_cast<int64_t>(from);
}

double ExactMatchTotal::lowerTail(int64_t total) const {
    double tail = droppedLow_;
    for (size_t i = 0; i < mass_.size() && offset_ + static_cast<int64_t>(i) <= total; ++i)
        tail += mass_[i];
    return std::min(1.0, tail);
}

double ExactMatchTotal::upperTail(int64_t total) const {
    double tail = droppedHigh_;
    for (size_t i = mass_.size(); i > 0 && offset_ + static_cast<int64_t>(i - 1) >= total; --i)
        tail += mass_[i - 1];
    return std::min(1.0, tail);
}

double ExactMatchTotal::pValueOf(int64_t total) const {
    // Both tails include the total itself, so near the centre twice the smaller can pass 1: tails
    // of 0.6 and 0.7 would give 1.2.
    return std::min(1.0, 2.0 * std::min(lowerTail(total), upperTail(total)));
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
        // The factor falls from m to 1 with rank, and the running maximum keeps a larger p-value
        // from ending below a smaller one: 0.01, 0.04, 0.03 become 0.03, 0.06, 0.06, since 0.04 *
        // 1 is raised to the 0.06 before it.
        running = std::max(running, std::min(1.0, static_cast<double>(m - rank) * pValues[i]));
        adjusted[i] = running;
    }
    return adjusted;
}

} // namespace sorabito
