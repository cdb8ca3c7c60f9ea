#include "theory/TicketScoring.h"

#include <algorithm>

namespace sorabito {

namespace {

template <size_t N> double shareOfMax(const std::array<int32_t, N>& histogram, int index) {
    const int32_t most = *std::max_element(histogram.begin(), histogram.end());
    if (most <= 0 || index < 0 || index >= static_cast<int>(N))
        return 0.0;
    return static_cast<double>(histogram[static_cast<size_t>(index)]) / most;
}

int tailOf(int32_t n) {
    return ((n % 10) + 10) % 10;
}

double sumScoreOf(const GameSpec& spec, const TheoryProfile& profile, int sum) {
    double s = shareOfMax(profile.sumHistogram, sumBucket(sum));
    if (sum < spec.sumRangeMin || sum > spec.sumRangeMax)
        s *= 0.5;
    // After an unusually low or high draw, sums back towards the middle are favoured.
    if (profile.lastSum < spec.sumRangeMin && sum > profile.sumMean)
        s = std::min(s + 0.15, 1.0);
    else if (profile.lastSum > spec.sumRangeMax && sum < profile.sumMean)
        s = std::min(s + 0.15, 1.0);
    return s;
}

double tailScoreOf(const TheoryProfile& profile, const Ticket& ticket, int picks) {
    const auto& tails = profile.recentTailCount;
    const int32_t most = *std::max_element(tails.begin(), tails.end());
    const int32_t least = *std::min_element(tails.begin(), tails.end());
    if (most <= 0 || picks <= 0)
        return 0.0;
    double t = 0.0;
    bool usesRareTail = false;
    for (int s = 0; s < picks; ++s) {
        const int32_t count = tails[static_cast<size_t>(tailOf(ticket.numbers[static_cast<size_t>(s)]))];
        t += static_cast<double>(count) / most;
        usesRareTail = usesRareTail || (count == least && least < most);
    }
    t /= picks;
    if (usesRareTail)
        t *= 0.6;
    return t;
}

} // namespace

Ticket scoreTicket(const GameSpec& spec, const TheoryProfile& profile, const TheoryWeights& weights,
                   std::span<const int32_t> numbers) {
    Ticket ticket;
    const int picks = static_cast<int>(std::min<size_t>(numbers.size(), static_cast<size_t>(spec.pickCount)));
    std::copy_n(numbers.begin(), picks, ticket.numbers.begin());
    std::sort(ticket.numbers.begin(), ticket.numbers.begin() + picks);

    for (int s = 0; s < picks; ++s) {
        const int32_t n = ticket.numbers[static_cast<size_t>(s)];
        ticket.oddCount += (n % 2 != 0) ? 1 : 0;
        ticket.lowCount += (n <= spec.lowMax) ? 1 : 0;
        ticket.sum += n;
        if (n >= 1 && n < kNumberFlags && profile.isHot[static_cast<size_t>(n)])
            ++ticket.hotCount;
    }

    ticket.hotScore = shareOfMax(profile.hotHistogram, ticket.hotCount);
    ticket.oddEvenScore = shareOfMax(profile.oddHistogram, ticket.oddCount);
    ticket.highLowScore = shareOfMax(profile.lowHistogram, ticket.lowCount);
    ticket.sumScore = sumScoreOf(spec, profile, ticket.sum);
    ticket.tailScore = tailScoreOf(profile, ticket, picks);

    const double weightSum =
        static_cast<double>(weights.hotCold) + weights.oddEven + weights.highLow + weights.sum + weights.tail;
    if (weightSum > 0) {
        ticket.total =
            100.0 *
            (ticket.hotScore * weights.hotCold + ticket.oddEvenScore * weights.oddEven +
             ticket.highLowScore * weights.highLow + ticket.sumScore * weights.sum + ticket.tailScore * weights.tail) /
            weightSum;
    }
    return ticket;
}

} // namespace sorabito
