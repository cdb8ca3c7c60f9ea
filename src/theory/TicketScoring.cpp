#include "theory/TicketScoring.h"

#include <algorithm>

namespace sorabito {

namespace {

template <size_t N> int32_t largest(const std::array<int32_t, N>& histogram) {
    return std::max(0, *std::max_element(histogram.begin(), histogram.end()));
}

// Share of the histogram's largest entry; 0 for an all-zero histogram.
template <size_t N> double shareOf(const std::array<int32_t, N>& histogram, int32_t most, int index) {
    if (most <= 0 || index < 0 || index >= static_cast<int>(N))
        return 0.0;
    return static_cast<double>(histogram[static_cast<size_t>(index)]) / most;
}

int tailOf(int32_t n) {
    return ((n % 10) + 10) % 10;
}

} // namespace

TicketScorer::TicketScorer(const GameSpec& spec, const TheoryProfile& profile, const TheoryWeights& weights)
    : spec_(spec), profile_(profile), weights_(weights), hotMax_(largest(profile.hotHistogram)),
      oddMax_(largest(profile.oddHistogram)), lowMax_(largest(profile.lowHistogram)),
      sumMax_(largest(profile.sumHistogram)),
      tailMax_(*std::max_element(profile.recentTailCount.begin(), profile.recentTailCount.end())),
      tailMin_(*std::min_element(profile.recentTailCount.begin(), profile.recentTailCount.end())) {}

Ticket TicketScorer::operator()(std::span<const int32_t> numbers) const {
    Ticket ticket;
    const int picks = static_cast<int>(std::min<size_t>(numbers.size(), static_cast<size_t>(spec_.pickCount)));
    std::copy_n(numbers.begin(), picks, ticket.numbers.begin());
    // Insertion sort: six numbers, scored twenty thousand times per run.
    for (int i = 1; i < picks; ++i) {
        const int32_t n = ticket.numbers[static_cast<size_t>(i)];
        int j = i;
        for (; j > 0 && ticket.numbers[static_cast<size_t>(j - 1)] > n; --j)
            ticket.numbers[static_cast<size_t>(j)] = ticket.numbers[static_cast<size_t>(j - 1)];
        ticket.numbers[static_cast<size_t>(j)] = n;
    }

    double tailSum = 0.0;
    bool usesRareTail = false;
    for (int s = 0; s < picks; ++s) {
        const int32_t n = ticket.numbers[static_cast<size_t>(s)];
        ticket.oddCount += (n % 2 != 0) ? 1 : 0;
        ticket.lowCount += (n <= spec_.lowMax) ? 1 : 0;
        ticket.sum += n;
        if (n >= 1 && n < kNumberFlags && profile_.isHot[static_cast<size_t>(n)])
            ++ticket.hotCount;
        const int32_t tailCount = profile_.recentTailCount[static_cast<size_t>(tailOf(n))];
        if (tailMax_ > 0)
            tailSum += static_cast<double>(tailCount) / tailMax_;
        usesRareTail = usesRareTail || (tailCount == tailMin_ && tailMin_ < tailMax_);
    }

    ticket.hotScore = shareOf(profile_.hotHistogram, hotMax_, ticket.hotCount);
    ticket.oddEvenScore = shareOf(profile_.oddHistogram, oddMax_, ticket.oddCount);
    ticket.highLowScore = shareOf(profile_.lowHistogram, lowMax_, ticket.lowCount);

    double s = shareOf(profile_.sumHistogram, sumMax_, sumBucket(ticket.sum));
    if (ticket.sum < spec_.sumRangeMin || ticket.sum > spec_.sumRangeMax)
        s *= 0.5;
    // After an unusually low or high draw, sums back towards the middle are favoured.
    if (profile_.lastSum < spec_.sumRangeMin && ticket.sum > profile_.sumMean)
        s = std::min(s + 0.15, 1.0);
    else if (profile_.lastSum > spec_.sumRangeMax && ticket.sum < profile_.sumMean)
        s = std::min(s + 0.15, 1.0);
    ticket.sumScore = s;

    if (tailMax_ > 0 && picks > 0) {
        double t = tailSum / picks;
        if (usesRareTail)
            t *= 0.6; // once, however many numbers use a rarest tail
        ticket.tailScore = t;
    }

    const double weightSum =
        static_cast<double>(weights_.hotCold) + weights_.oddEven + weights_.highLow + weights_.sum + weights_.tail;
    if (weightSum > 0) {
        ticket.total = 100.0 *
                       (ticket.hotScore * weights_.hotCold + ticket.oddEvenScore * weights_.oddEven +
                        ticket.highLowScore * weights_.highLow + ticket.sumScore * weights_.sum +
                        ticket.tailScore * weights_.tail) /
                       weightSum;
    }
    return ticket;
}

Ticket scoreTicket(const GameSpec& spec, const TheoryProfile& profile, const TheoryWeights& weights,
                   std::span<const int32_t> numbers) {
    return TicketScorer(spec, profile, weights)(numbers);
}

} // namespace sorabito
