#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace sorabito {

// The plain values of the expected-payout engine that the front ends show; the computations live beside them.

// Six ascending numbers of one ticket.
using Pick = std::array<int32_t, 6>;

// One fitted feature: its display name (Japanese) and its weight on the log scale of how many tickets hold a
// number set (0 = no effect; +0.1 = about 10 % more tickets per unit of the feature).
struct PopularityFeature {
    std::string name;
    double weight = 0.0;
};

// One tier of a ticket's valuation.
struct TierPayout {
    int32_t tier = 0;            // 1..5
    double probability = 0.0;    // of winning this tier in the round (one draw)
    double expectedOthers = 0.0; // other winning tickets of this tier expected when this one wins
    double expectedPrize = 0.0;  // yen one winner is expected to receive
};

struct TicketValue {
    Pick numbers{};
    double popularity = 0.0; // 1.0 = an average ticket
    std::array<TierPayout, 5> tiers{};
    double expectedPayout = 0.0; // yen per ticket of kTicketPrice, summed over tiers, for one round
    double returnRate = 0.0;     // expectedPayout / kTicketPrice
    // Whether the popularity model saw tickets like it (its features within what drawn sixes showed, no whole
    // pattern no draw had): outside, its rating is an extrapolation.
    bool withinSupport = true;
};

// The mean expected payout of a ticket chosen uniformly at random: in total and per tier (index tier - 1), each
// the tier's probability times its expected prize, in yen per ticket and round.
struct AverageTicket {
    double payout = 0.0;
    std::array<double, 5> tiers{};
};

// A ticket's expected payout less the average ticket's, split by tier: from 3等 to 5等, whose winner counts the
// validation checks number subset by subset, and from 1等 and 2等, which rest on the rating of the whole six.
struct PayoutGain {
    double subsets = 0.0;
    double wholeTicket = 0.0;
    double total() const { return subsets + wholeTicket; }
};

// Tickets valued for one round: the carry-over into its 1等 the valuation assumes, and each ticket's expected
// payout were there none (empty when the round has none).
struct RoundValues {
    std::vector<TicketValue> values;
    int64_t carryOver = 0;
    std::vector<double> payoutWithoutCarry;
};

// The central 95 % of a figure's values over resamples of the held-out rounds.
struct Interval {
    double low = 0.0;
    double high = 0.0;
};

// How well winner counts of rounds the fit never saw are predicted, per tier (index 0 = 3等, 1 = 4等, 2 = 5等).
// The target is log(actual / uniform-play winners at the round's sales); one round is one unit.
struct TierAccuracy {
    double r2 = 0.0;            // 1 - SSE / sum of squares about the mean: the share of the target's variance explained
    double r2Correlation = 0.0; // squared correlation of predicted and actual target (no credit for the level)
    double spearman = 0.0;      // rank correlation of predicted and actual prizes (5等: of winner counts)
    Interval r2Interval{};      // 95 %, rounds resampled; zero when not resampled
    Interval spearmanInterval{};
    int32_t rounds = 0;
};

struct ValidationBlock {
    int32_t firstRound = 0;
    int32_t lastRound = 0;
    std::array<TierAccuracy, 3> model{};
};

struct MeanWithInterval {
    double mean = 0.0;
    Interval interval{};
};

// 1等 and 2等 winners of the held-out rounds taken as Poisson counts: how much more likely the model's rate for
// the drawn six (2等: the six tickets holding five of them and the bonus) makes them than uniform play's,
// as the mean log-likelihood gain per round.
struct WholeTicketCheck {
    int32_t rounds = 0;
    MeanWithInterval first;
    MeanWithInterval second;
    MeanWithInterval both;
};

// One held-out round as the validation predicted it (index 0 = 3等).
struct HeldOutRound {
    int32_t round = 0;
    std::array<double, 3> logRatio{};
    std::array<double, 3> predictedLogRatio{};
};

struct PopularityValidation {
    int32_t cutRound = 0;      // the fit read rounds up to here
    int32_t heldOutRounds = 0; // rounds after the cut that were predicted
    int32_t resamples = 0;     // behind every interval
    std::array<TierAccuracy, 3> model{};
    // Ridge on per-number indicators, the count up to 31, runs and shared last digits, fitted to the same
    // target on the same rounds
    std::array<TierAccuracy, 3> yardstick{};
    std::vector<ValidationBlock> blocks; // the held-out rounds in consecutive blocks
    WholeTicketCheck wholeTickets;
    std::vector<HeldOutRound> rounds;
};

// The check run forward: every round from fromRound to toRound predicted by a model, and a yardstick, fitted on
// the rounds before it alone. scores.cutRound is the first fit's (fromRound - 1); every later round was fitted anew.
struct WalkForwardValidation {
    int32_t fromRound = 0;
    int32_t toRound = 0;
    PopularityValidation scores;
};

} // namespace sorabito
