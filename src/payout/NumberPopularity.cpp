#include "payout/NumberPopularity.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sorabito {

namespace {

struct Walker {
    const PopularityModel& model;
    size_t stride;
    std::vector<double>& held; // popularity summed over the combinations holding each number
    std::array<int32_t, 6> chosen{};

    // Sum of the popularity of every completion of the first `depth` numbers; each completion's popularity is
    // also added to the numbers it holds from this depth on, so every node adds once, not once per leaf. The
    // number and pair parts are carried apart: a ticket's pair part is clamped as a whole.
    double walk(int depth, int32_t from, double numbers, double pairs) {
        if (depth == 5)
            return leaves(from, numbers, pairs);
        double total = 0.0;
        for (int32_t n = from; n <= model.maxNumber - (5 - depth); ++n) {
            double nextPairs = pairs;
            for (int i = 0; i < depth; ++i)
                nextPairs +=
                    model
                        .pairLog[static_cast<size_t>(chosen[static_cast<size_t>(i)]) * stride + static_cast<size_t>(n)];
            chosen[static_cast<size_t>(depth)] = n;
            const double below = walk(depth + 1, n + 1, numbers + model.numberLog[static_cast<size_t>(n)], nextPairs);
            held[static_cast<size_t>(n)] += below;
            total += below;
        }
        return total;
    }

    // The sixth number, in one loop: the leaves are nearly all of the work.
    double leaves(int32_t from, double numbers, double pairs) {
        std::array<const double*, 5> rows{};
        for (size_t i = 0; i < rows.size(); ++i)
            rows[i] = model.pairLog.data() + static_cast<size_t>(chosen[i]) * stride;
        const double base = numbers + model.sizeOffset[6];
        const double human = 1.0 - model.machineShare;
        double total = 0.0;
        for (int32_t n = from; n <= model.maxNumber; ++n) {
            const size_t at = static_cast<size_t>(n);
            const double all = pairs + rows[0][at] + rows[1][at] + rows[2][at] + rows[3][at] + rows[4][at];
            const double clamped = std::min(std::max(all, model.patternFloor), model.patternCeiling);
            const double leaf = model.machineShare + human * std::exp(base + model.numberLog[at] + clamped);
            held[at] += leaf;
            total += leaf;
        }
        return total;
    }
};

} // namespace

std::vector<double> numberPopularity(const PopularityModel& model) {
    std::vector<double> held(static_cast<size_t>(model.maxNumber) + 1, 0.0);
    if (model.coefficients.empty() || model.maxNumber < 6) {
        std::fill(held.begin() + 1, held.end(), 1.0);
        held[0] = 0.0;
        return held;
    }
    Walker walker{model, static_cast<size_t>(model.maxNumber + 1), held};
    const double total = walker.walk(0, 1, 0.0, 0.0);
    // An even spread puts 6 / maxNumber of all tickets' numbers on each number.
    const double even = total * 6.0 / model.maxNumber;
    for (size_t n = 1; n < held.size(); ++n)
        held[n] /= even;
    return held;
}

} // namespace sorabito
