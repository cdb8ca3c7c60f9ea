#include "payout/WalkForward.h"
#include "payout/HeldOutScore.h"
#include "payout/PopularityFeatures.h"
#include "payout/PopularityModel.h"
#include "payout/PrizeRules.h"
#include "payout/Yardstick.h"

#include "support/DrawTables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace sorabito {
namespace {

using popularity::buildRoundRows;
using popularity::RoundRow;

// Simulated rounds whose players favour the numbers up to 31, so the fit finds something; 200 rounds are the
// fewest the model fits on, so a walk here starts at round 201 and each of its fits is small.
DrawTable walkTable(int rounds) {
    return testing::playedHistory(rounds, 31, 0.15);
}

// Every figure of a check, in a fixed order, to compare two checks exactly.
std::vector<double> figures(const WalkForwardValidation& walk) {
    const PopularityValidation& v = walk.scores;
    std::vector<double> all{double(walk.fromRound), double(walk.toRound), double(v.heldOutRounds), double(v.cutRound),
                            double(v.resamples)};
    const auto addTiers = [&all](const std::array<TierAccuracy, 3>& tiers) {
        for (const TierAccuracy& a : tiers)
            all.insert(all.end(), {a.r2, a.r2Correlation, a.spearman, a.r2Interval.low, a.r2Interval.high,
                                   a.spearmanInterval.low, a.spearmanInterval.high, double(a.rounds)});
    };
    addTiers(v.model);
    addTiers(v.yardstick);
    for (const ValidationBlock& b : v.blocks) {
        all.insert(all.end(), {double(b.firstRound), double(b.lastRound)});
        addTiers(b.model);
    }
    const WholeTicketCheck& w = v.wholeTickets;
    all.push_back(w.rounds);
    for (const MeanWithInterval& m : {w.first, w.second, w.both})
        all.insert(all.end(), {m.mean, m.interval.low, m.interval.high});
    for (const HeldOutRound& r : v.rounds) {
        all.push_back(r.round);
        all.insert(all.end(), r.logRatio.begin(), r.logRatio.end());
        all.insert(all.end(), r.predictedLogRatio.begin(), r.predictedLogRatio.end());
    }
    return all;
}

// Changing a round (its winners, prizes, numbers and bonus, as if it had been drawn and played otherwise) leaves
// every figure of a walk that ends before it as it was; the same walk carried past it does change, in the changed
// round's own score and in the refits after it.
TEST(WalkForward, scoringARoundReadsNothingAfterIt) {
    const DrawTable table = walkTable(236);
    const WalkForwardValidation whole = walkForwardPopularity(table, 225, 0, 0);
    ASSERT_EQ(whole.scores.rounds.size(), 12u);
    for (const int32_t changedRound : {229, 234}) {
        DrawTable changed = table;
        for (DrawRecord& d : changed)
            if (d.round >= changedRound) {
                d.tierWinners[2] *= 3;
                d.tierPrize[2] /= 3;
                d.tierWinners[0] += 2;
                d.tierWinners[1] += 5;
                if (d.round > changedRound) {
                    d.numbers = {1, 2, 3, 4, 5, 6};
                    d.bonus[0] = 7;
                }
            }
        EXPECT_EQ(figures(walkForwardPopularity(changed, 225, changedRound - 1, 0)),
                  figures(walkForwardPopularity(table, 225, changedRound - 1, 0)))
            << "walk to " << changedRound - 1;

        // Carried past the change: the round before it as it was; the changed round, whose numbers stay, predicted
        // as before and scored on its new winners; the round after it predicted by a fit that read the change.
        const WalkForwardValidation past = walkForwardPopularity(changed, changedRound - 1, changedRound + 1, 0);
        ASSERT_EQ(past.scores.rounds.size(), 3u);
        for (const HeldOutRound& a : past.scores.rounds) {
            const HeldOutRound& b = whole.scores.rounds[static_cast<size_t>(a.round - 225)];
            ASSERT_EQ(a.round, b.round);
            if (a.round < changedRound)
                EXPECT_EQ(a.logRatio, b.logRatio) << a.round;
            else
                EXPECT_NE(a.logRatio, b.logRatio) << "the changed winners are scored at " << a.round;
            if (a.round <= changedRound)
                EXPECT_EQ(a.predictedLogRatio, b.predictedLogRatio) << a.round;
            else
                EXPECT_NE(a.predictedLogRatio, b.predictedLogRatio) << "refitted on the change at " << a.round;
        }
    }
}

// The walk by hand on a small table: for every round, the rules and rows up to it give the target; the model and
// the yardstick fitted on the rounds before it give the prediction; the scores are those of the collected rounds.
TEST(WalkForward, equalsAHandLoopOfFitsOnTheRoundsBefore) {
    const DrawTable table = walkTable(226);
    const GameSpec& spec = gameSpec();
    const std::array<double, kTierSlots> p = tierProbabilities(spec);
    std::vector<int32_t> rounds;
    std::array<std::vector<double>, 3> actual, predicted, plain;
    std::vector<double> winners5, predictedWinners5, firstGains;
    for (int32_t r = 213; r <= 226; ++r) {
        const std::vector<RoundRow> upTo = buildRoundRows(table, findPrizeRules(table, r), r, spec);
        ASSERT_EQ(upTo.back().round, r) << "every simulated round has winners in 3等 to 5等";
        RoundRow target = upTo.back();
        PopularityModel model = fitPopularityModel(table, r - 1);
        ASSERT_FALSE(model.coefficients.empty()) << r;
        ASSERT_EQ(model.fittedThrough, r - 1);
        focusPopularityModel(model, table, r);
        const std::array<double, 3> ratios = predictedWinnerRatios(model, target.drawn);

        const PrizeRules fitRules = findPrizeRules(table, r - 1);
        ASSERT_EQ(fitRules.eras.size(), 1u) << "the simulated rules never change";
        target.era = 0;
        const auto yardstick = yardstickLogRatios(buildRoundRows(table, fitRules, r - 1, spec), {target}, 43, 1);

        rounds.push_back(r);
        const double tickets = target.sales / 200.0;
        for (size_t t = 0; t < 3; ++t) {
            actual[t].push_back(target.logRatio[t]);
            predicted[t].push_back(std::log(ratios[t]));
            plain[t].push_back(yardstick[0][t]);
        }
        winners5.push_back(target.winners[2]);
        predictedWinners5.push_back(tickets * p[4] * ratios[2]);
        // 1等 as a Poisson count: k log(rate / uniform rate) - (rate - uniform rate), rate = uniform x popularity.
        const DrawRecord& draw = table[static_cast<size_t>(r - 1)];
        const double popularity = ticketPopularity(model, target.drawn);
        firstGains.push_back(static_cast<double>(draw.tierWinners[0]) * std::log(popularity) -
                             tickets * p[0] * (popularity - 1.0));
    }

    const WalkForwardValidation walk = walkForwardPopularity(table, 213, 0, 2);
    EXPECT_EQ(walk.fromRound, 213);
    EXPECT_EQ(walk.toRound, 226);
    const PopularityValidation& v = walk.scores;
    ASSERT_EQ(v.heldOutRounds, static_cast<int32_t>(rounds.size()));
    ASSERT_EQ(v.rounds.size(), rounds.size());
    for (size_t i = 0; i < rounds.size(); ++i) {
        EXPECT_EQ(v.rounds[i].round, rounds[i]);
        for (size_t t = 0; t < 3; ++t) {
            EXPECT_DOUBLE_EQ(v.rounds[i].logRatio[t], actual[t][i]) << rounds[i];
            EXPECT_DOUBLE_EQ(v.rounds[i].predictedLogRatio[t], predicted[t][i]) << rounds[i];
        }
    }
    const RoundResamples resamples(rounds.size());
    for (size_t t = 0; t < 3; ++t) {
        // R² and r² read the log ratios alone, so the prize columns do not matter to them.
        const TierAccuracy model = scoreTier(actual[t], predicted[t], actual[t], predicted[t], &resamples);
        EXPECT_NEAR(v.model[t].r2, model.r2, 1e-12) << "tier " << t + 3;
        EXPECT_NEAR(v.model[t].r2Correlation, model.r2Correlation, 1e-12) << "tier " << t + 3;
        EXPECT_NEAR(v.model[t].r2Interval.low, model.r2Interval.low, 1e-12) << "tier " << t + 3;
        EXPECT_NEAR(v.model[t].r2Interval.high, model.r2Interval.high, 1e-12) << "tier " << t + 3;
        const TierAccuracy yardstick = scoreTier(actual[t], plain[t], actual[t], plain[t]);
        EXPECT_NEAR(v.yardstick[t].r2, yardstick.r2, 1e-12) << "tier " << t + 3;
        EXPECT_EQ(v.yardstick[t].rounds, static_cast<int32_t>(rounds.size()));
    }
    // 5等's rank correlation is of winner counts, predicted ones at the round's sales.
    const TierAccuracy fifth = scoreTier(actual[2], predicted[2], winners5, predictedWinners5, &resamples);
    EXPECT_NEAR(v.model[2].spearman, fifth.spearman, 1e-12);
    EXPECT_NEAR(v.model[2].spearmanInterval.low, fifth.spearmanInterval.low, 1e-12);
    ASSERT_EQ(v.wholeTickets.rounds, static_cast<int32_t>(rounds.size()));
    const MeanWithInterval first = meanOverRounds(firstGains, resamples);
    EXPECT_NEAR(v.wholeTickets.first.mean, first.mean, 1e-9);
    EXPECT_NEAR(v.wholeTickets.first.interval.low, first.interval.low, 1e-9);
    EXPECT_NEAR(v.wholeTickets.first.interval.high, first.interval.high, 1e-9);
}

TEST(WalkForward, sameFiguresForAnyThreadCountAndProgressOncePerRound) {
    const DrawTable table = walkTable(230);
    const WalkForwardValidation one = walkForwardPopularity(table, 221, 0, 1);
    ASSERT_EQ(one.scores.heldOutRounds, 10);
    const std::vector<double> alone = figures(one);
    for (const int threads : {2, 3}) {
        std::vector<int> done;
        int total = 0;
        const WalkForwardValidation walk = walkForwardPopularity(table, 221, 0, threads, [&](int d, int all) {
            done.push_back(d);
            total = all;
        });
        EXPECT_EQ(figures(walk), alone) << threads << " threads";
        EXPECT_EQ(total, 10);
        ASSERT_EQ(done.size(), 10u) << threads << " threads";
        for (size_t i = 0; i < done.size(); ++i)
            EXPECT_EQ(done[i], static_cast<int>(i) + 1);
    }
}

// The first round a walk can score has 200 rounds with prizes before it (the fewest the model fits on); a round
// whose 3等 had no winner neither counts among them nor is scored.
TEST(WalkForward, startsWhereTwoHundredRoundsWithPrizesLieBefore) {
    struct Case {
        const char* name;
        int rounds;
        int32_t withoutThirdTier; // 0: none
        std::optional<WalkForwardSpan> span;
    };
    const Case cases[] = {
        {"200 rounds: nothing to score", 200, 0, std::nullopt},
        {"201 rounds", 201, 0, WalkForwardSpan{201, 201}},
        {"one early round unusable", 206, 17, WalkForwardSpan{202, 206}},
        {"the newest round unusable", 206, 206, WalkForwardSpan{201, 205}},
    };
    for (const Case& c : cases) {
        DrawTable table = walkTable(c.rounds);
        if (c.withoutThirdTier > 0) {
            DrawRecord& d = table[static_cast<size_t>(c.withoutThirdTier - 1)];
            d.tierWinners[2] = 0;
            d.tierPrize[2] = 0;
        }
        const std::optional<WalkForwardSpan> span = walkForwardSpan(table);
        ASSERT_EQ(span.has_value(), c.span.has_value()) << c.name;
        if (!span)
            continue;
        EXPECT_EQ(span->first, c.span->first) << c.name;
        EXPECT_EQ(span->last, c.span->last) << c.name;
        // Asked to start earlier, the walk scores from the same round on: the rounds before have too little to fit.
        const WalkForwardValidation walk = walkForwardPopularity(table, span->first - 3, 0, 2);
        EXPECT_EQ(walk.fromRound, span->first) << c.name;
        EXPECT_EQ(walk.toRound, span->last) << c.name;
        EXPECT_EQ(walk.scores.heldOutRounds, span->last - span->first + 1) << c.name;
    }
}

} // namespace
} // namespace sorabito
