#pragma once

#include "data/DrawRecord.h"
#include "payout/PayoutTypes.h"
#include "payout/PrizeRules.h"
#include "payout/WholePatterns.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace sorabito {

inline constexpr int kMaxPopularityNumber = 63;

namespace popularity {
// Per number, what the draws before a round held: the last draw, the one before, the last bonus number and
// the count over the last ten draws.
using RecentDraws = std::array<std::array<float, kMaxPopularityNumber + 1>, 4>;
// The number features summed over a set's numbers, then the pair features counted over its pairs.
inline constexpr int kSupportFeatures = 20;
} // namespace popularity

// Rounds whose drawn six had a whole pattern before its term counts as seen by the data.
inline constexpr int32_t kPatternSupportRounds = 20;

// How players spread their tickets over the combinations, fitted on the winner counts of past rounds.
// A combination's popularity is the relative number of tickets holding it (1.0 = an average ticket):
// machineShare of all tickets are spread evenly, the rest follow exp(log weight of the number set).
struct PopularityModel {
    int32_t fittedThrough = 0; // newest round the fit read
    int32_t roundsFitted = 0;  // rounds (with known sales) behind the fit
    int32_t maxNumber = 43;
    double machineShare = 0.0;               // chosen on held-out rounds
    double ridgeNumbers = 0.0;               // penalty of the per-number weights, chosen on held-out rounds
    double ridgeShapes = 0.0;                // penalty of the shape features, chosen on held-out rounds
    std::vector<PopularityFeature> features; // shape features first, then one per number ("数字 07")

    // The fit itself: one coefficient per column (numbers, shape features, an intercept per tier and era),
    // and the first round of each era of the prize rules.
    std::vector<double> coefficients;
    std::vector<int32_t> eraFirstRounds;
    int32_t targetRound = 0; // the round the working form below is readied for

    // Working form for one target round: per-number and per-pair log weights (previous draw folded in) and
    // the offsets that make the mean over all combinations, 4-sets and 5-sets of the human part 1.
    std::array<double, kMaxPopularityNumber + 1> numberLog{};
    std::vector<double> pairLog;        // (maxNumber + 1)^2, symmetric
    std::array<double, 7> sizeOffset{}; // index = size of the number set (4, 5, 6 used)
    // The pair part of a combination's log weight is held within what the fitted draws showed (their 2.5th to
    // 97.5th percentile): no drawn combination tells how players treat an extreme pattern such as six in a row.
    double patternFloor = -1e300;
    double patternCeiling = 1e300;
    double clampPattern(double pairs) const {
        return pairs < patternFloor ? patternFloor : pairs > patternCeiling ? patternCeiling : pairs;
    }

    // Whole-ticket patterns: the log factor of the players' part per pattern (fitted on the 1等 winners of the
    // rounds whose six had it, else the prior), how many fitted rounds had it, and the prior's log factor.
    std::array<double, kWholePatterns> patternLog{};
    std::array<double, kWholePatterns> patternPriorLog{};
    std::array<int32_t, kWholePatterns> patternSupport{};
    // For the target round: what players could copy, and every rare pattern ticket (mask, ascending) with the
    // log factor it gets (the largest of its patterns').
    PatternContext patternContext;
    std::vector<uint64_t> rareTickets;
    std::vector<double> rareTicketLog;
    popularity::RecentDraws recent{};

    // What the drawn sixes of the fitted rounds showed: each feature's range, and the central 95 % of the players'
    // log weight they were rated (numbers and clamped pairs, each at its round). A ticket outside them is rated
    // by extrapolation.
    std::array<float, popularity::kSupportFeatures> featureLow{}, featureHigh{};
    double weightLow = -1e300, weightHigh = 1e300;
    bool supportKnown = false;
};

// A fixed sample of 60,000 combinations of 1..top (each ascending), the same in every run: what averages over
// every combination are estimated from. Kept a byte a number: fresh memory is most of its cost.
using SamplePick = std::array<uint8_t, 6>;
const std::vector<SamplePick>& combinationSample(int32_t top);
inline Pick pickOfSample(const SamplePick& s) {
    return {s[0], s[1], s[2], s[3], s[4], s[5]};
}

// Fits the model on every round up to throughRound (0: the whole table) and readies it for the round after.
// Nothing after throughRound is read. Empty model (roundsFitted 0) when fewer than 200 rounds have prizes.
PopularityModel fitPopularityModel(const DrawTable& table, int32_t throughRound = 0, const GameSpec& spec = gameSpec());

// Readies a fitted model for another target round: the previous draw's numbers are those of the round before.
void focusPopularityModel(PopularityModel& model, const DrawTable& table, int32_t targetRound);

// Relative number of tickets holding exactly this combination (1.0 = an average ticket).
double ticketPopularity(const PopularityModel& model, const Pick& numbers);

// The log factor the whole patterns give this combination's players' part (0 without a pattern).
double wholePatternLog(const PopularityModel& model, const Pick& numbers);

// Whether the fit saw tickets like this one: no whole pattern that fewer than kPatternSupportRounds drawn sixes
// had, every feature within the range the drawn sixes of the fitted rounds showed and the log weight within the
// central 95 % of theirs. Always true for a model that kept no such record.
bool withinSupport(const PopularityModel& model, const Pick& numbers);

// Winners of tiers 3, 4 and 5 relative to uniform play, predicted for a drawn combination (index 0 = 3等).
std::array<double, 3> predictedWinnerRatios(const PopularityModel& model, const Pick& drawn);

} // namespace sorabito
