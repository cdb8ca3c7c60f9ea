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

template <size_t N> double shareAt(const std::array<double, N>& shares, int index) {
    return index < 0 || index >= static_cast<int>(N) ? 0.0 : shares[static_cast<size_t>(index)];
}

} // namespace

TicketScorer::TicketScorer(const GameSpec& spec, const TheoryProfile& profile, const TheoryWeights& weights)
    : spec_(spec), profile_(profile), weights_(weights) {
    const int32_t hotMax = largest(profile.hotHistogram);
    const int32_t oddMax = largest(profile.oddHistogram);
    const int32_t lowMax = largest(profile.lowHistogram);
    const int32_t sumMax = largest(profile.sumHistogram);
    for (int k = 0; k < kShapeBins; ++k) {
        hotShare_[static_cast<size_t>(k)] = shareOf(profile.hotHistogram, hotMax, k);
        oddShare_[static_cast<size_t>(k)] = shareOf(profile.oddHistogram, oddMax, k);
        lowShare_[static_cast<size_t>(k)] = shareOf(profile.lowHistogram, lowMax, k);
    }
    for (int b = 0; b < kSumBuckets; ++b)
        sumShare_[static_cast<size_t>(b)] = shareOf(profile.sumHistogram, sumMax, b);

    const int32_t tailMax = *std::max_element(profile.recentTailCount.begin(), profile.recentTailCount.end());
    const int32_t tailMin = *std::min_element(profile.recentTailCount.begin(), profile.recentTailCount.end());
    tailsCounted_ = tailMax > 0;
    for (size_t d = 0; d < kTailDigits; ++d) {
        const int32_t tailCount = profile.recentTailCount[d];
        if (tailsCounted_)
            tailShare_[d] = static_cast<double>(tailCount) / tailMax;
        rareTail_[d] = tailCount == tailMin && tailMin < tailMax;
    }
    weightSum_ = static_cast<double>(weights.hotCold) + weights.oddEven + weights.highLow + weights.sum + weights.tail;
}

// Inline: they run for every candidate of a run.
inline TicketScorer::Scores TicketScorer::scoresOf(int32_t hotCount, int32_t oddCount, int32_t lowCount, int32_t sum,
                                                   double tailSum, bool usesRareTail, int picks) const {
    Scores scores;
    scores.hot = shareAt(hotShare_, hotCount);
    scores.oddEven = shareAt(oddShare_, oddCount);
    scores.highLow = shareAt(lowShare_, lowCount);

    double s = sumShare_[static_cast<size_t>(sumBucket(sum))];
    if (sum < spec_.sumRangeMin || sum > spec_.sumRangeMax)
        s *= 0.5;
    // After an unusually low or high draw, sums back towards the middle are favoured.
    if (profile_.lastSum < spec_.sumRangeMin && sum > profile_.sumMean)
        s = std::min(s + 0.15, 1.0);
    else if (profile_.lastSum > spec_.sumRangeMax && sum < profile_.sumMean)
        s = std::min(s + 0.15, 1.0);
    scores.sum = s;

    if (tailsCounted_ && picks > 0) {
        double t = tailSum / picks;
        if (usesRareTail)
            t *= 0.6; // once, however many numbers use a rarest tail
        scores.tail = t;
    }
    return scores;
}

inline double TicketScorer::totalOf(const Scores& scores) const {
    if (weightSum_ <= 0)
        return 0.0;
    return 100.0 *
           (scores.hot * weights_.hotCold + scores.oddEven * weights_.oddEven + scores.highLow * weights_.highLow +
            scores.sum * weights_.sum + scores.tail * weights_.tail) /
           weightSum_;
}

Ticket TicketScorer::operator()(std::span<const int32_t> numbers) const {
    const int picks = static_cast<int>(std::min<size_t>(numbers.size(), static_cast<size_t>(spec_.pickCount)));
    std::array<int32_t, kNumberSlots> sorted{};
    std::copy_n(numbers.begin(), picks, sorted.begin());
    // Insertion sort: six numbers.
    for (int i = 1; i < picks; ++i) {
        const int32_t n = sorted[static_cast<size_t>(i)];
        int j = i;
        for (; j > 0 && sorted[static_cast<size_t>(j - 1)] > n; --j)
            sorted[static_cast<size_t>(j)] = sorted[static_cast<size_t>(j - 1)];
        sorted[static_cast<size_t>(j)] = n;
    }
    if (picks == spec_.pickCount && sorted[0] >= 1 && sorted[static_cast<size_t>(picks - 1)] < kNumberFlags)
        return scoreSorted(sorted.data());

    // Short or out-of-range input: the same rules, reading the profile directly.
    Ticket ticket;
    std::copy_n(sorted.begin(), picks, ticket.numbers.begin());
    double tailSum = 0.0;
    bool usesRareTail = false;
    for (int s = 0; s < picks; ++s) {
        const int32_t n = ticket.numbers[static_cast<size_t>(s)];
        ticket.oddCount += (n % 2 != 0) ? 1 : 0;
        ticket.lowCount += (n <= spec_.lowMax) ? 1 : 0;
        ticket.sum += n;
        if (n >= 1 && n < kNumberFlags && profile_.isHot[static_cast<size_t>(n)])
            ++ticket.hotCount;
        const size_t tailIndex = static_cast<size_t>(tailOf(n));
        if (tailsCounted_)
            tailSum += tailShare_[tailIndex];
        usesRareTail = usesRareTail || rareTail_[tailIndex];
    }
    return finish(ticket, tailSum, usesRareTail, picks);
}

Ticket TicketScorer::scoreSorted(const int32_t* sorted) const {
    Ticket ticket;
    double tailSum = 0.0;
    bool usesRareTail = false;
    const int picks = spec_.pickCount;
    for (int s = 0; s < picks; ++s) {
        const int32_t n = sorted[s];
        const auto at = static_cast<size_t>(n);
        ticket.numbers[static_cast<size_t>(s)] = n;
        ticket.oddCount += n & 1;
        ticket.lowCount += (n <= spec_.lowMax) ? 1 : 0;
        ticket.sum += n;
        ticket.hotCount += profile_.isHot[at] ? 1 : 0;
        const auto tail = static_cast<size_t>(n % 10);
        if (tailsCounted_)
            tailSum += tailShare_[tail];
        usesRareTail = usesRareTail || rareTail_[tail];
    }
    return finish(ticket, tailSum, usesRareTail, picks);
}

double TicketScorer::totalOfSorted(const int32_t* sorted) const {
    int32_t hotCount = 0, oddCount = 0, lowCount = 0, sum = 0;
    double tailSum = 0.0;
    bool usesRareTail = false;
    const int picks = spec_.pickCount;
    for (int s = 0; s < picks; ++s) {
        const int32_t n = sorted[s];
        oddCount += n & 1;
        lowCount += (n <= spec_.lowMax) ? 1 : 0;
        sum += n;
        hotCount += profile_.isHot[static_cast<size_t>(n)] ? 1 : 0;
        const auto tail = static_cast<size_t>(n % 10);
        if (tailsCounted_)
            tailSum += tailShare_[tail];
        usesRareTail = usesRareTail || rareTail_[tail];
    }
    return totalOf(scoresOf(hotCount, oddCount, lowCount, sum, tailSum, usesRareTail, picks));
}

Ticket TicketScorer::finish(Ticket ticket, double tailSum, bool usesRareTail, int picks) const {
    const Scores scores =
        scoresOf(ticket.hotCount, ticket.oddCount, ticket.lowCount, ticket.sum, tailSum, usesRareTail, picks);
    ticket.hotScore = scores.hot;
    ticket.oddEvenScore = scores.oddEven;
    ticket.highLowScore = scores.highLow;
    ticket.sumScore = scores.sum;
    ticket.tailScore = scores.tail;
    ticket.total = totalOf(scores);
    return ticket;
}

Ticket scoreTicket(const GameSpec& spec, const TheoryProfile& profile, const TheoryWeights& weights,
                   std::span<const int32_t> numbers) {
    return TicketScorer(spec, profile, weights)(numbers);
}

} // namespace sorabito
