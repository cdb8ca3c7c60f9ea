#pragma once

#include "data/DrawRecord.h"
#include "evidence/EvidenceTypes.h"
#include "stats/StatWeights.h"
#include "theory/Ticket.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace sorabito {

// The plain values of a back-test: what is asked, what comes out; the replay itself is in Backtest.h.

// The methods a back-test can replay; Random is the control of uniform tickets every run includes.
enum class BacktestMethod { Parameter, Automatic, Statistical, Random };

inline constexpr int kBacktestDefaultRounds = 300;
inline constexpr int kBacktestEarlierDraws = 100; // draws a tested round needs before it
inline constexpr int kBacktestDefaultTickets = 5;
inline constexpr int kBacktestMaxTickets = 20;

struct BacktestRequest {
    int32_t fromRound = 0; // 0: the newest kBacktestDefaultRounds rounds up to toRound
    int32_t toRound = 0;   // 0: the newest round
    std::vector<BacktestMethod> methods{BacktestMethod::Parameter, BacktestMethod::Automatic,
                                        BacktestMethod::Statistical};
    int ticketsPerRound = kBacktestDefaultTickets;
    uint32_t seed = 0; // master seed: every (round, method) engine is derived from it
    TheoryWeights theoryWeights;
    StatWeights statWeights;
    std::vector<int32_t> include;
    std::vector<int32_t> exclude;
    int threads = 0; // 0: one per core
};

enum class BacktestProblem {
    None,
    TooFewDraws,       // no round has kBacktestEarlierDraws draws before it
    EmptyRange,        // no testable round between from and to
    NoMethod,          // no method asked for
    TheoryWeightsZero, // a five-theory method with all five weights 0
    StatWeightsZero,   // the statistical method with its three weights 0
    ListsLeaveTooFew,  // the include and exclude lists leave too few numbers
    BadTicketCount,    // tickets per round outside 1..kBacktestMaxTickets
};

// One method's tickets of one tested round, judged against that round's draw.
struct RoundTickets {
    std::vector<std::array<int32_t, kNumberSlots>> numbers;
    std::vector<TicketOutcome> outcomes;
};

// Figures about chance take the round as their unit: the tickets of one round face the same draw.
struct MethodSummary {
    BacktestMethod method = BacktestMethod::Random;
    PrizeTally tally;
    double meanMatches = 0.0;
    double ciLow = 0.0; // 95 % interval of the mean matches per ticket
    double ciHigh = 0.0;
    // Two-sided, against the expectation of any ticket (36/43); none for the random control.
    std::optional<double> pValue;
    std::optional<double> pValueAdjusted; // Holm, over the methods of the run
    ReturnBand luck;                      // what random play with this method's tickets per round returns
    std::vector<int64_t> cumulativeWon;   // yen won up to and including each tested round
    std::vector<int64_t> cumulativeCost;
    std::vector<RoundTickets> rounds; // by tested round
};

struct BacktestResult {
    BacktestProblem problem = BacktestProblem::None;
    bool cancelled = false;
    uint32_t seed = 0;
    int32_t fromRound = 0;
    int32_t toRound = 0;
    int ticketsPerRound = 0;
    std::vector<int32_t> testedRounds;
    RandomPlayOdds odds;
    ReturnBand randomReturn;            // random play with ticketsPerRound tickets in each tested round
    std::vector<MethodSummary> methods; // in the order asked, the random control last
};

// Called after each tested round with the rounds done and the total; from a worker thread, never two at once.
using BacktestProgress = std::function<void(int done, int total)>;

} // namespace sorabito
