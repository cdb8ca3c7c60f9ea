#pragma once

#include "data/DrawRecord.h"
#include "payout/PopularityModel.h"
#include "payout/PrizeRules.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace sorabito::popularity {

// The tiers the winner counts are read from: 3等, 4等 and 5等, whose winners share 5, 4 and 3 drawn numbers.
inline constexpr int kTiers = 3;
inline constexpr std::array<int, kTiers> kTierOf{3, 4, 5};
inline constexpr std::array<int, kTiers> kSubsetSize{5, 4, 3};

// What one past round tells the fit.
struct RoundRow {
    int32_t round = 0;
    int32_t era = 0;
    Pick drawn{};
    double sales = 0.0;
    std::array<double, kTiers> logRatio{}; // log(actual / uniform-play winners)
    std::array<double, kTiers> winners{};
    std::array<double, kTiers> prize{};
    RecentDraws recent{};
};

// Number features: a value per number, summed over the numbers of a set.
enum NumberFeature { Birthday, Month, LastDraw, DrawBefore, LastBonus, RecentTen, kNumberFeatures };
// Pair features: a value per pair of numbers, summed over the pairs of a set.
enum PairFeature {
    Run,
    GapTwo,
    SameLastDigit,
    SameTens,
    GapSeven,
    Diagonal,
    GapFive,
    BothFives,
    SameParity,
    BothBirthdays,
    GapThree,
    GapFour,
    BothSevens,
    BothMonths,
    kPairFeatures
};
inline constexpr int kShapeFeatures = static_cast<int>(kNumberFeatures) + static_cast<int>(kPairFeatures);
static_assert(kShapeFeatures == kSupportFeatures);

// The shape features of a set of six: number features summed, pair features counted (the support's measure).
std::array<float, kShapeFeatures> shapeFeaturesOf(const Pick& numbers, const RecentDraws& recent);

std::string_view shapeFeatureName(int feature);
double pairFeatureValue(int feature, int32_t x, int32_t y);
// The value of a number feature for number n; round-dependent ones read the row's recent draws.
double numberFeatureValue(int feature, int32_t n, const RecentDraws& recent);

// Rows of every round up to throughRound whose sales can be recovered, with the eras of rules.
std::vector<RoundRow> buildRoundRows(const DrawTable& table, const PrizeRules& rules, int32_t throughRound,
                                     const GameSpec& spec);
// The recent-draw features for a round (the draws before it in the table).
RecentDraws recentDraws(const DrawTable& table, int32_t round);

// Column layout of the fit: numbers 1..maxNumber, then the shape features, then one intercept per tier and era.
struct Layout {
    int32_t maxNumber = 43;
    int32_t eras = 1;
    size_t numberColumn(int32_t n) const { return static_cast<size_t>(n - 1); }
    size_t shapeColumn(int f) const { return static_cast<size_t>(maxNumber + f); }
    size_t interceptColumn(int tier, int era) const {
        return static_cast<size_t>(maxNumber + kShapeFeatures + era * kTiers + tier);
    }
    size_t columns() const { return static_cast<size_t>(maxNumber + kShapeFeatures + eras * kTiers); }
};

// The design row of one round and tier: the mean over the drawn combination's subsets of the tier's size of
// their log weight (so a number counts size/6, a pair size(size-1)/30), plus the tier's intercept.
void designRow(const Layout& layout, const RoundRow& row, int tier, double* out);

} // namespace sorabito::popularity
