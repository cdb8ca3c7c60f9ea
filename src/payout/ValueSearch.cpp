#include "payout/ValueSearch.h"

#include "payout/PayoutKernel.h"
#include "payout/PopularityFeatures.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <functional>
#include <optional>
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
    std::vector<Candidate> best; // min-heap by value (std::greater), at most `keep`
    double sum = 0.0;            // payouts of every combination, filters aside
    int64_t matching = 0;
};

Pick pickOf(Mask mask) {
    return pickOfMask(mask);
}

// withinSupport for the search's candidates: the same rule from feature counts packed per number (8 bits a
// feature) and per pair (4 bits a feature; 15 pairs fit), and the rare tickets' verdicts made once.
class SupportCheck {
public:
    explicit SupportCheck(const PopularityModel& p) : p_(p), known_(p.supportKnown && !p.coefficients.empty()) {
        if (!known_)
            return;
        const size_t stride = static_cast<size_t>(p.maxNumber + 1);
        numberPack_.assign(stride, 0);
        pairPack_.assign(stride * stride, 0);
        for (int32_t x = 1; x <= p.maxNumber; ++x) {
            for (int f = 0; f < popularity::kNumberFeatures; ++f)
                numberPack_[static_cast<size_t>(x)] |=
                    static_cast<uint64_t>(popularity::numberFeatureValue(f, x, p.recent)) << (8 * f);
            for (int32_t y = 1; y <= p.maxNumber; ++y)
                for (int f = 0; f < popularity::kPairFeatures; ++f)
                    if (x != y && popularity::pairFeatureValue(f, x, y) != 0.0)
                        pairPack_[static_cast<size_t>(x) * stride + static_cast<size_t>(y)] |= uint64_t{1} << (4 * f);
        }
        for (uint64_t mask : p.rareTickets)
            if (!withinSupport(p, pickOf(mask)))
                rareOutside_.push_back(mask);
        const size_t birthdays = static_cast<size_t>(WholePattern::AllBirthdays);
        birthdaysOutside_ = p.maxNumber > 31 && p.patternSupport[birthdays] < kPatternSupportRounds;
    }

    bool within(Mask mask, const Pick& c, bool rare) const {
        if (!known_)
            return true;
        if (rare && std::binary_search(rareOutside_.begin(), rareOutside_.end(), mask))
            return false;
        if (birthdaysOutside_ && c[5] <= 31)
            return false;
        const size_t stride = static_cast<size_t>(p_.maxNumber + 1);
        uint64_t numbers = 0, pairs = 0;
        double own = 0.0, pairLog = 0.0;
        for (size_t i = 0; i < 6; ++i) {
            const size_t x = static_cast<size_t>(c[i]);
            numbers += numberPack_[x];
            own += p_.numberLog[x];
            for (size_t j = i + 1; j < 6; ++j) {
                pairs += pairPack_[x * stride + static_cast<size_t>(c[j])];
                pairLog += p_.pairLog[x * stride + static_cast<size_t>(c[j])];
            }
        }
        for (int f = 0; f < popularity::kNumberFeatures; ++f) {
            const float v = static_cast<float>((numbers >> (8 * f)) & 0xffu);
            if (v < p_.featureLow[static_cast<size_t>(f)] || v > p_.featureHigh[static_cast<size_t>(f)])
                return false;
        }
        for (int f = 0; f < popularity::kPairFeatures; ++f) {
            const float v = static_cast<float>((pairs >> (4 * f)) & 0xfu);
            const size_t i = static_cast<size_t>(popularity::kNumberFeatures + f);
            if (v < p_.featureLow[i] || v > p_.featureHigh[i])
                return false;
        }
        const double weight = own + p_.clampPattern(pairLog);
        return weight >= p_.weightLow && weight <= p_.weightHigh;
    }

private:
    const PopularityModel& p_;
    bool known_;
    std::vector<uint64_t> numberPack_, pairPack_;
    std::vector<Mask> rareOutside_;
    bool birthdaysOutside_ = false;
};

struct Walk {
    const SupportCheck& support;
    const PayoutKernel& kernel;
    const PopularityModel& popularity;
    Mask include = 0, exclude = 0;
    size_t keep = 0;
    bool outsideSupport = false;
    // All six numbers days of the month: the ticket's own holders follow that pattern's factor.
    int32_t birthdayTop = 0;
    double birthdayFactor = 1.0;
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
    if (w.kernel.fitted && p.maxNumber > 31) {
        w.birthdayTop = 31;
        w.birthdayFactor = std::exp(p.patternLog[static_cast<size_t>(WholePattern::AllBirthdays)]);
    }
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

bool wouldKeep(const Share& share, size_t keep, double value, Mask mask) {
    return share.best.size() < keep || Candidate{value, mask} > share.best.front();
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
                            const double own = f6.numbers[0] * pairs[0];
                            double value = w.kernel.payoutFromFactors(
                                n6 <= w.birthdayTop ? own * w.birthdayFactor : own, f6.numbers[1] * pairs[1],
                                f6.numbers[2] * pairs[2], f6.numbers[3] * pairs[3]);
                            share.sum += value;
                            const Mask mask = m5 | (Mask{1} << n6);
                            if ((mask & w.include) != w.include || (mask & w.exclude) != 0)
                                continue;
                            ++share.matching;
                            if (!wouldKeep(share, w.keep, value, mask))
                                continue;
                            // Few combinations get this far: the rare whole patterns and the support are
                            // checked here only.
                            const Pick pick = pickOf(mask);
                            const auto& rareList = w.popularity.rareTickets;
                            const bool rare = std::binary_search(rareList.begin(), rareList.end(), mask);
                            if (rare) {
                                value = w.kernel.payoutFromFactors(own * std::exp(wholePatternLog(w.popularity, pick)),
                                                                   f6.numbers[1] * pairs[1], f6.numbers[2] * pairs[2],
                                                                   f6.numbers[3] * pairs[3]);
                                if (!wouldKeep(share, w.keep, value, mask))
                                    continue;
                            }
                            if (!w.outsideSupport && !w.support.within(mask, pick, rare))
                                continue;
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

// A ticket's value as the walk takes it: the all-birthdays factor, no rare pattern.
double walkedPayout(const Walk& w, const Pick& c) {
    const PopularityModel& p = w.popularity;
    if (!w.kernel.fitted)
        return w.kernel.payout(0.0, 0.0);
    const size_t stride = static_cast<size_t>(p.maxNumber + 1);
    double a = 0.0, b = 0.0;
    for (size_t i = 0; i < 6; ++i) {
        a += p.numberLog[static_cast<size_t>(c[i])];
        for (size_t j = i + 1; j < 6; ++j)
            b += p.pairLog[static_cast<size_t>(c[i]) * stride + static_cast<size_t>(c[j])];
    }
    return w.kernel.payout(a, p.clampPattern(b), c[5] <= w.birthdayTop ? std::log(w.birthdayFactor) : 0.0);
}

Mask maskOf(const std::vector<int32_t>& numbers, int32_t top) {
    Mask mask = 0;
    for (int32_t n : numbers)
        if (n >= 1 && n <= top)
            mask |= Mask{1} << n;
    return mask;
}

} // namespace

namespace {
std::atomic<int64_t> walks{0};
} // namespace

int64_t valueWalkCount() {
    return walks.load();
}

ValueCandidates collectValueCandidates(const PayoutModel& model, const ValueSearchRequest& request, size_t keep) {
    ++walks;
    ValueCandidates found;
    const PayoutKernel kernel(model);
    const int32_t top = model.popularity.maxNumber;
    found.round = model.outlook.round;
    found.outsideSupport = request.outsideSupport;
    if (top < 6 || top > kMaxPopularityNumber || keep == 0)
        return found;
    const SupportCheck support(model.popularity);
    Walk w{support,
           kernel,
           model.popularity,
           maskOf(request.include, top),
           maskOf(request.exclude, top),
           keep,
           request.outsideSupport,
           0,
           1.0,
           {},
           {}};
    w.exclude &= ~w.include;
    found.include = w.include;
    found.exclude = w.exclude;
    if (std::popcount(w.include) > 6) {
        found.complete = true;
        return found;
    }
    prepareFactors(w);
    const std::vector<Share> shares = walkAll(w);
    double sum = 0.0;
    for (const Share& s : shares) {
        for (const Candidate& c : s.best)
            found.best.push_back({c.value, c.mask});
        sum += s.sum;
    }
    // The walk valued the rare pattern tickets as ordinary ones (birthdays aside): put their factors in.
    for (Mask m : model.popularity.rareTickets) {
        const Pick pick = pickOf(m);
        sum += expectedPayout(model, pick) - walkedPayout(w, pick);
    }
    found.averagePayout = sum / static_cast<double>(choose(top, 6));
    std::sort(found.best.begin(), found.best.end(), [](const auto& a, const auto& b) {
        return Candidate{a.first, a.second} > Candidate{b.first, b.second};
    });
    // A share whose list never filled kept every combination it could propose. Below the least of a full share's
    // list that share may have better ones it did not keep: the candidates end at the highest such cut, so that
    // they are the very best of all, in order.
    found.complete = true;
    Candidate cut{-1.0, 0};
    for (const Share& s : shares)
        if (s.best.size() >= keep) {
            found.complete = false;
            if (s.best.front() > cut)
                cut = s.best.front();
        }
    if (!found.complete)
        std::erase_if(found.best, [&](const auto& c) { return cut > Candidate{c.first, c.second}; });
    return found;
}

std::optional<ValueSearchResult> proposeFromCandidates(const PayoutModel& model, const ValueCandidates& candidates,
                                                       const ValueSearchRequest& request) {
    const int32_t top = model.popularity.maxNumber;
    Mask include = maskOf(request.include, top), exclude = maskOf(request.exclude, top);
    exclude &= ~include;
    // The candidates are the best of a wider set than the request's: its best are among them.
    if ((include & candidates.include) != candidates.include || (exclude & candidates.exclude) != candidates.exclude ||
        (request.outsideSupport && !candidates.outsideSupport) || candidates.round != model.outlook.round)
        return std::nullopt;
    ValueSearchResult result;
    result.averagePayout = candidates.averagePayout;
    const int free = top - std::popcount(include) - std::popcount(exclude);
    result.combinationsSearched = std::popcount(include) > 6 ? 0 : choose(free, 6 - std::popcount(include));
    if (request.tickets <= 0 || std::popcount(include) > 6)
        return result;
    std::vector<Mask> skip;
    for (const Pick& p : request.skip)
        skip.push_back(maskOfPick(p));
    std::sort(skip.begin(), skip.end());
    const bool filterSupport = !request.outsideSupport && candidates.outsideSupport;
    std::vector<Mask> chosen;
    for (const auto& candidate : candidates.best) {
        const Mask mask = candidate.second;
        if (static_cast<int32_t>(chosen.size()) == request.tickets)
            break;
        if ((mask & include) != include || (mask & exclude) != 0 ||
            std::binary_search(skip.begin(), skip.end(), mask) ||
            (filterSupport && !withinSupport(model.popularity, pickOf(mask))))
            continue;
        const bool apart = std::all_of(chosen.begin(), chosen.end(),
                                       [&](Mask m) { return std::popcount(m & mask) <= request.maxShared; });
        if (apart)
            chosen.push_back(mask);
    }
    if (static_cast<int32_t>(chosen.size()) < request.tickets && !candidates.complete)
        return std::nullopt;
    for (Mask m : chosen)
        result.tickets.push_back(valueTicket(model, pickOf(m)));
    return result;
}

ValueSearchResult searchBestTickets(const PayoutModel& model, const ValueSearchRequest& request) {
    if (request.tickets <= 0)
        return {};
    // The best few thousand nearly always hold the proposal; when the overlap rule exhausts them, look wider.
    for (size_t keep = 4096 * static_cast<size_t>(request.tickets);; keep *= 8) {
        const ValueCandidates candidates = collectValueCandidates(model, request, keep + request.skip.size());
        if (auto result = proposeFromCandidates(model, candidates, request)) {
            result->averagePayout = candidates.averagePayout;
            return *result;
        }
    }
}

} // namespace sorabito
