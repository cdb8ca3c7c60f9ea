#include "payout/ValueSearch.h"

#include "payout/PayoutKernel.h"

#include <algorithm>
#include <bit>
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
    std::vector<Candidate> best; // min-heap by value (std::greater), at most `keep`
    double sum = 0.0;            // payouts of every combination, filters aside
    int64_t matching = 0;
};

struct Walk {
    const PayoutKernel& kernel;
    const PopularityModel& popularity;
    Mask include = 0, exclude = 0;
    size_t keep = 0;
};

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

// Every combination whose smallest number is in `firsts`, the sums of log weights carried down the loops.
void walk(const Walk& w, const std::vector<int>& firsts, Share& share) {
    const int top = w.popularity.maxNumber;
    const size_t stride = static_cast<size_t>(top + 1);
    const bool fitted = w.kernel.fitted;
    const double* number = w.popularity.numberLog.data();
    const double* pair = fitted ? w.popularity.pairLog.data() : nullptr;
    auto pl = [&](int x, int y) {
        return fitted ? pair[static_cast<size_t>(x) * stride + static_cast<size_t>(y)] : 0.0;
    };
    auto nl = [&](int x) { return fitted ? number[x] : 0.0; };
    for (int n1 : firsts) {
        const double a1 = nl(n1);
        for (int n2 = n1 + 1; n2 <= top - 4; ++n2) {
            const double a2 = a1 + nl(n2), b2 = pl(n1, n2);
            for (int n3 = n2 + 1; n3 <= top - 3; ++n3) {
                const double a3 = a2 + nl(n3), b3 = b2 + pl(n1, n3) + pl(n2, n3);
                for (int n4 = n3 + 1; n4 <= top - 2; ++n4) {
                    const double a4 = a3 + nl(n4), b4 = b3 + pl(n1, n4) + pl(n2, n4) + pl(n3, n4);
                    for (int n5 = n4 + 1; n5 <= top - 1; ++n5) {
                        const double a5 = a4 + nl(n5);
                        const double b5 = b4 + pl(n1, n5) + pl(n2, n5) + pl(n3, n5) + pl(n4, n5);
                        const Mask m5 =
                            (Mask{1} << n1) | (Mask{1} << n2) | (Mask{1} << n3) | (Mask{1} << n4) | (Mask{1} << n5);
                        for (int n6 = n5 + 1; n6 <= top; ++n6) {
                            const double a = a5 + nl(n6);
                            const double b = b5 + pl(n1, n6) + pl(n2, n6) + pl(n3, n6) + pl(n4, n6) + pl(n5, n6);
                            const double value = w.kernel.payout(a, b);
                            share.sum += value;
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
    Walk w{kernel, model.popularity, maskOf(request.include, top), maskOf(request.exclude, top), 0};
    w.exclude &= ~w.include;
    if (std::popcount(w.include) > 6)
        return result;
    // The best few thousand nearly always hold the proposal; when the overlap rule exhausts them, look wider.
    for (size_t keep = 4096 * static_cast<size_t>(request.tickets);; keep *= 8) {
        w.keep = keep;
        const std::vector<Share> shares = walkAll(w);
        std::vector<Candidate> all;
        double sum = 0.0;
        int64_t matching = 0;
        for (const Share& s : shares) {
            all.insert(all.end(), s.best.begin(), s.best.end());
            sum += s.sum;
            matching += s.matching;
        }
        result.combinationsSearched = matching;
        result.averagePayout = sum / static_cast<double>(choose(top, 6));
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

double averageTicketPayout(const PayoutModel& model) {
    ValueSearchRequest request;
    request.tickets = 1;
    return searchBestTickets(model, request).averagePayout;
}

} // namespace sorabito
