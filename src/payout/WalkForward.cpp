#include "payout/WalkForward.h"

#include "payout/PopularityFeatures.h"
#include "payout/PopularityFit.h"
#include "payout/PopularityModel.h"
#include "payout/PopularityValidation.h"
#include "payout/PrizeRules.h"
#include "payout/Yardstick.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace sorabito {

using namespace popularity;

namespace {

// One round of the walk predicted from the rounds before it; none when the round cannot be scored (no sales to
// recover, a tier without winners) or nothing before it can be fitted.
std::optional<HeldOutRow> predictFromEarlier(const DrawTable& table, int32_t round, const GameSpec& spec) {
    // The round as its own results give it: the sales recovered with the rules found up to it.
    const PrizeRules rules = findPrizeRules(table, round);
    if (!plausiblePrizeRules(rules))
        return std::nullopt;
    const std::vector<RoundRow> upTo = buildRoundRows(table, rules, round, spec);
    if (upTo.empty() || upTo.back().round != round)
        return std::nullopt;
    RoundRow target = upTo.back();

    PopularityModel model = fitPopularityModel(table, round - 1, spec);
    if (model.coefficients.empty())
        return std::nullopt;
    const PrizeRules fitRules = findPrizeRules(table, round - 1);
    const std::vector<RoundRow> fitRows = buildRoundRows(table, fitRules, round - 1, spec);
    // The fit knows the eras up to the round before: the round takes the intercept of the newest.
    target.era = 0;
    for (size_t e = 0; e < fitRules.eras.size(); ++e)
        if (fitRules.eras[e].firstRound <= round)
            target.era = static_cast<int32_t>(e);
    const auto plain =
        yardstickLogRatios(fitRows, {target}, spec.maxNumber, static_cast<int32_t>(fitRules.eras.size()));
    focusPopularityModel(model, table, round);
    return predictHeldOutRound(model, table, target, plain.front(), rules);
}

} // namespace

std::optional<WalkForwardSpan> walkForwardSpan(const DrawTable& table) {
    const GameSpec& spec = gameSpec();
    const PrizeRules rules = findPrizeRules(table);
    if (!plausiblePrizeRules(rules))
        return std::nullopt;
    const std::vector<RoundRow> rows = buildRoundRows(table, rules, 0, spec);
    if (rows.size() <= kMinimumFitRounds)
        return std::nullopt;
    return WalkForwardSpan{rows[kMinimumFitRounds - 1].round + 1, rows.back().round};
}

WalkForwardValidation walkForwardPopularity(const DrawTable& table, int32_t fromRound, int32_t toRound, int threads,
                                            const WalkForwardProgress& progress) {
    const GameSpec& spec = gameSpec();
    std::vector<int32_t> candidates;
    for (const DrawRecord& d : table)
        if (d.round >= fromRound && (toRound <= 0 || d.round <= toRound))
            candidates.push_back(d.round);

    // Each round is one task with its own slot, so the result is the same however the threads share them.
    std::vector<std::optional<HeldOutRow>> slots(candidates.size());
    std::atomic<size_t> next{0};
    std::mutex progressMutex;
    int done = 0;
    const auto work = [&] {
        for (size_t k = next++; k < candidates.size(); k = next++) {
            slots[k] = predictFromEarlier(table, candidates[k], spec);
            if (progress) {
                const std::lock_guard lock(progressMutex);
                progress(++done, static_cast<int>(candidates.size()));
            }
        }
    };
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t workers = std::min(candidates.size(), threads > 0 ? static_cast<size_t>(threads) : cores);
    {
        std::vector<std::jthread> helpers;
        for (size_t t = 1; t < workers; ++t)
            helpers.emplace_back(work);
        work();
    }

    std::vector<HeldOutRow> rows;
    for (std::optional<HeldOutRow>& slot : slots)
        if (slot)
            rows.push_back(std::move(*slot));
    WalkForwardValidation walk;
    walk.scores = scoreHeldOutRows(rows);
    walk.scores.cutRound = rows.empty() ? 0 : rows.front().round - 1;
    if (!rows.empty()) {
        walk.fromRound = rows.front().round;
        walk.toRound = rows.back().round;
    }
    return walk;
}

} // namespace sorabito
