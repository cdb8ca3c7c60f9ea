#include "payout/ValueSearch.h"

#include "payout/PayoutKernel.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <thread>
#include <vector>

namespace sorabito {

namespace {

using payout::PayoutKernel;
using Mask = uint64_t;

struct Candidate {
    double value = 0.0;
    Mask mask = 0;
    bool operator>(const Candidate& o) const { return value > o.value || (value == o.value && mask < o.mask); }
};

// What one worker found over its share of the first numbers.
struct Share {
    std::vector<Candidate> best;     // min-heap by value (std::greater), at most `keep`
    double sum = 0.0;                // payouts of every combination, filters aside
    std::array<double, 5> tierSum{}; // the same tier by tier
    int64_t matching = 0;
};

struct Walk {
    const PayoutKernel& kernel;
    const PopularityModel& popularity;
    Mask include = 0, exclude = 0;
    size_t keep = 0;
    // exp(slope * log weight) per number and per pair for the four exponentials the kernel takes.
    std::array<std::vector<double>, 4> numberFactor, pairFactor;
    double floorFactor[4] = {1.0, 1.0, 1.0, 1.0};   // the pair part at the pattern clamp's floor
    double ceilingFactor[4] = {1.0, 1.0, 1.0, 1.0}; // and at its ceiling
};

void prepareFactors(Walk& w) {
    const PopularityModel& p = w.popularity;
    const size_t stride = static_cast<size_t>(p.maxNumber + 1);
    const std::array<double, 4> slopeA{1.0, w.kernel.slopeA[5], w.kernel.slopeA[4], w.kernel.secondSlopeA};
    const std::array<double, 4> slopeB{1.0, w.kernel.slopeB[5], w.kernel.slopeB[4], w.kernel.secondSlopeB};
    for (size_t k = 0; k < 4; ++k) {
        w.numberFactor[k].assign(stride, 1.0);
        w.pairFactor[k].assign(stride * stride, 1.0);
        if (!w.kernel.fitted)
            continue;
        w.floorFactor[k] = std::exp(slopeB[k] * p.patternFloor);
        w.ceilingFactor[k] = std::exp(slopeB[k] * p.patternCeiling);
        for (size_t x = 1; x < stride; ++x) {
            w.numberFactor[k][x] = std::exp(slopeA[k] * p.numberLog[x]);
            for (size_t y = 1; y < stride; ++y)
                w.pairFactor[k][x * stride + y] = std::exp(slopeB[k] * p.pairLog[x * stride + y]);
        }
    }
}

void offer(Share& share, size_t keep, double value, Mask mask) {
    if (share.best.size() < keep) {
        share.best.push_back({value, mask});
        std::push_heap(share.best.begin(), share.best.end(), std::greater<>());
    } else if (Candidate{value, mask} > share.best.front()) {
        std::pop_heap(share.best.begin(), share.best.end(), std::greater<>());
        share.best.back() = {value, mask};
        std::push_heap(share.best.begin(), share.best.end(), std::greater<>());
    }
}

// The four exponentials of a partial combination, carried down the loops as products, and the sum of its pair
// log weights, which decides whether the pattern clamp replaces the pair part.
struct Factors {
    double numbers[4];
    double pairs[4];
    double pairSum;
};

inline Factors extend(const Walk& w, const Factors& base, const int* held, int count, int n, size_t stride) {
    Factors out;
    const double* logRow = &w.popularity.pairLog[static_cast<size_t>(n) * stride];
    double sum = base.pairSum;
    for (int i = 0; i < count; ++i)
        sum += logRow[held[i]];
    out.pairSum = sum;
    for (size_t k = 0; k < 4; ++k) {
        out.numbers[k] = base.numbers[k] * w.numberFactor[k][static_cast<size_t>(n)];
        double v = base.pairs[k];
        const double* row = &w.pairFactor[k][static_cast<size_t>(n) * stride];
        for (int i = 0; i < count; ++i)
            v *= row[held[i]];
        out.pairs[k] = v;
    }
    return out;
}

// Every combination whose smallest number is in `firsts`.
void walk(const Walk& w, const std::vector<int>& firsts, Share& share) {
    const int top = w.popularity.maxNumber;
    const size_t stride = static_cast<size_t>(top + 1);
    const Factors one{{1.0, 1.0, 1.0, 1.0}, {1.0, 1.0, 1.0, 1.0}, 0.0};
    int held[6];
    for (int n1 : firsts) {
        held[0] = n1;
        const Factors f1 = extend(w, one, held, 0, n1, stride);
        for (int n2 = n1 + 1; n2 <= top - 4; ++n2) {
            const Factors f2 = extend(w, f1, held, 1, n2, stride);
            held[1] = n2;
            for (int n3 = n2 + 1; n3 <= top - 3; ++n3) {
                const Factors f3 = extend(w, f2, held, 2, n3, stride);
                held[2] = n3;
                for (int n4 = n3 + 1; n4 <= top - 2; ++n4) {
                    const Factors f4 = extend(w, f3, held, 3, n4, stride);
                    held[3] = n4;
                    for (int n5 = n4 + 1; n5 <= top - 1; ++n5) {
                        const Factors f5 = extend(w, f4, held, 4, n5, stride);
                        held[4] = n5;
                        const Mask m5 =
                            (Mask{1} << n1) | (Mask{1} << n2) | (Mask{1} << n3) | (Mask{1} << n4) | (Mask{1} << n5);
                        for (int n6 = n5 + 1; n6 <= top; ++n6) {
                            const Factors f6 = extend(w, f5, held, 5, n6, stride);
                            const double* pairs = f6.pairs;
                            if (f6.pairSum < w.popularity.patternFloor)
                                pairs = w.floorFactor;
                            else if (f6.pairSum > w.popularity.patternCeiling)
                                pairs = w.ceilingFactor;
                            const std::array<double, 5> tiers =
                                w.kernel.tierPayoutsFromFactors(f6.numbers[0] * pairs[0], f6.numbers[1] * pairs[1],
                                                                f6.numbers[2] * pairs[2], f6.numbers[3] * pairs[3]);
                            const double value = tiers[0] + tiers[1] + tiers[2] + tiers[3] + tiers[4];
                            share.sum += value;
                            for (size_t t = 0; t < 5; ++t)
                                share.tierSum[t] += tiers[t];
                            const Mask mask = m5 | (Mask{1} << n6);
                            if ((mask & w.include) != w.include || (mask & w.exclude) != 0)
                                continue;
                            ++share.matching;
                            offer(share, w.keep, value, mask);
                        }
                    }
                }
            }
        }
    }
}

int64_t choose(int64_t n, int64_t k) {
    if (k < 0 || k > n)
        return 0;
    int64_t r = 1;
    for (int64_t i = 1; i <= k; ++i)
        r = r * (n - k + i) / i;
    return r;
}

// Walks every combination on up to two workers, the first numbers dealt out so both get a like share of work.
std::vector<Share> walkAll(const Walk& w) {
    const int top = w.popularity.maxNumber;
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 2u);
    std::vector<std::vector<int>> firsts(workers);
    std::vector<int64_t> load(workers, 0);
    for (int n1 = 1; n1 <= top - 5; ++n1) {
        const size_t lightest = static_cast<size_t>(std::min_element(load.begin(), load.end()) - load.begin());
        firsts[lightest].push_back(n1);
        load[lightest] += choose(top - n1, 5);
    }
    std::vector<Share> shares(workers);
    std::vector<std::thread> threads;
    for (unsigned i = 1; i < workers; ++i)
        threads.emplace_back([&, i] { walk(w, firsts[i], shares[i]); });
    walk(w, firsts[0], shares[0]);
    for (std::thread& t : threads)
        t.join();
    return shares;
}

Pick pickOf(Mask mask) {
    Pick pick{};
    size_t k = 0;
    for (; mask != 0 && k < pick.size(); mask &= mask - 1)
        pick[k++] = std::countr_zero(mask);
    return pick;
}

Mask maskOf(const std::vector<int32_t>& numbers, int32_t top) {
    Mask mask = 0;
    for (int32_t n : numbers)
        if (n >= 1 && n <= top)
            mask |= Mask{1} << n;
    return mask;
}

} // namespace

ValueSearchResult searchBestTickets(const PayoutModel& model, const ValueSearchRequest& request) {
    ValueSearchResult result;
    const PayoutKernel kernel(model);
    const int32_t top = model.popularity.maxNumber;
    if (request.tickets <= 0 || top < 6 || top > kMaxPopularityNumber)
        return result;
    Walk w{kernel, model.popularity, maskOf(request.include, top), maskOf(request.exclude, top), 0, {}, {}};
    prepareFactors(w);
    w.exclude &= ~w.include;
    if (std::popcount(w.include) > 6)
        return result;
    // The best few thousand nearly always hold the proposal; when the overlap rule exhausts them, look wider.
    for (size_t keep = 4096 * static_cast<size_t>(request.tickets);; keep *= 8) {
        w.keep = keep;
        const std::vector<Share> shares = walkAll(w);
        std::vector<Candidate> all;
        double sum = 0.0;
        std::array<double, 5> tierSum{};
        int64_t matching = 0;
        for (const Share& s : shares) {
            all.insert(all.end(), s.best.begin(), s.best.end());
            sum += s.sum;
            for (size_t t = 0; t < 5; ++t)
                tierSum[t] += s.tierSum[t];
            matching += s.matching;
        }
        result.combinationsSearched = matching;
        const double combinations = static_cast<double>(choose(top, 6));
        result.averagePayout = sum / combinations;
        for (size_t t = 0; t < 5; ++t)
            result.averageTiers[t] = tierSum[t] / combinations;
        std::sort(all.begin(), all.end(), std::greater<>());
        std::vector<Mask> chosen;
        for (const Candidate& c : all) {
            if (static_cast<int32_t>(chosen.size()) == request.tickets)
                break;
            const bool apart = std::all_of(chosen.begin(), chosen.end(),
                                           [&](Mask m) { return std::popcount(m & c.mask) <= request.maxShared; });
            if (apart)
                chosen.push_back(c.mask);
        }
        const bool exhausted = static_cast<int64_t>(all.size()) >= matching;
        if (static_cast<int32_t>(chosen.size()) == request.tickets || exhausted) {
            for (Mask m : chosen)
                result.tickets.push_back(valueTicket(model, pickOf(m)));
            return result;
        }
    }
}

AverageTicket averageTicketValue(const PayoutModel& model) {
    ValueSearchRequest request;
    request.tickets = 1;
    const ValueSearchResult found = searchBestTickets(model, request);
    return {found.averagePayout, found.averageTiers};
}

double averageTicketPayout(const PayoutModel& model) {
    return averageTicketValue(model).payout;
}

} // namespace sorabito
