/*
 * Checks the commands that estimate what a ticket pays: `value`, `predict --mode value` and
 * `popularity-model`. Most tests run the tool on the real draw history, whose newest round is
 * 2085, so the round being valued is 2086 unless a test names another. JSON output is checked for
 * how its figures relate to each other, and text output for the phrases and rounded amounts shown
 * to the user. Exact figures such as the carry-over and round counts are tied to that history and
 * must be updated with it. Exit status 2 means a usage error, 1 means the data cannot support an
 * estimate.
 */
#include "CliRunner.h"
#include "data/Format.h"
#include "payout/RealHistory.h"
#include "service/ValueService.h"
#include "support/RealHistory.h"
#include "support/ValueTicketCounts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace sorabito::test {
namespace {

// The real history: the popularity model needs real winner counts.
DrawTable realTable() {
    return testing::realHistory();
}

TEST(CliPayout, ValueValuesOneTicketTierByTier) {
    CliFolder folder(realTable());
    // The numbers are given out of order on purpose: the output must list them sorted.
    const auto result = folder.run({"value", "--json", "43,40,35,32,38,42"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto json = result.json();
    EXPECT_EQ(json["round"], 2086);
    EXPECT_EQ(json["numbers"], nlohmann::json::parse("[32,35,38,40,42,43]"));
    ASSERT_EQ(json["tiers"].size(), 5u);
    // Rebuilds the expected payout from the tiers, as the sum of probability times prize, to show
    // that the total and its parts come from the same figures.
    double sum = 0.0;
    for (int t = 0; t < 5; ++t) {
        const auto& tier = json["tiers"][t];
        EXPECT_EQ(tier["tier"], t + 1);
        EXPECT_GT(tier["probability"].get<double>(), 0.0);
        EXPECT_GT(tier["expectedOthers"].get<double>(), 0.0);
        sum += tier["probability"].get<double>() * tier["expectedPrize"].get<double>();
    }
    // Index 4 is the fifth tier, whose prize is a fixed 1,000 yen rather than a share of a pool.
    EXPECT_EQ(json["tiers"][4]["expectedPrize"], 1000.0);
    EXPECT_NEAR(json["expectedPayout"].get<double>(), sum, 1e-9);
    // A ticket costs 200 yen, so the return rate is the payout over 200: an expected payout of 90
    // yen would give 0.45.
    EXPECT_NEAR(json["returnRate"].get<double>(), sum / 200.0, 1e-12);
    // Numbers players shun: paid above the random ticket's mean when they win, and still below the price.
    EXPECT_LT(json["popularity"].get<double>(), 1.0);
    EXPECT_GT(json["expectedPayout"].get<double>(), json["averageTicketPayout"].get<double>());
    EXPECT_LT(json["expectedPayout"].get<double>(), 200.0);

    // Round 2086 comes with round 2085's carry-over: the same figures without it are smaller, and the gain over the
    // average ticket is its two parts.
    EXPECT_EQ(json["carryOver"], 131403738);
    const double payout = json["expectedPayout"].get<double>(), average = json["averageTicketPayout"].get<double>();
    EXPECT_LT(json["expectedPayoutWithoutCarry"].get<double>(), payout);
    EXPECT_NEAR(json["returnRateWithoutCarry"].get<double>(), json["expectedPayoutWithoutCarry"].get<double>() / 200.0,
                1e-12);
    EXPECT_LT(json["averageTicketPayoutWithoutCarry"].get<double>(), average);
    // One part is credited to the subsets of the numbers and the other to the ticket as a whole.
    // They must add up to the difference from the average ticket, or the breakdown shown would not
    // explain the gain.
    EXPECT_NEAR(json["gainFromSubsets"].get<double>() + json["gainFromWholeTicket"].get<double>(), payout - average,
                1e-6);

    // Here the six numbers are separate arguments, while the calls above and below join them with
    // commas; both forms are accepted. --round values the ticket for a past round instead of the
    // next one.
    const auto past = folder.run({"value", "--round", "2000", "--json", "1", "2", "3", "4", "5", "6"});
    ASSERT_EQ(past.exitCode, 0) << past.err;
    EXPECT_EQ(past.json()["round"], 2000);
    // Round 2081 has no carry-over coming in: no second set of figures.
    const auto none = folder.run({"value", "--round", "2081", "--json", "1", "2", "3", "4", "5", "6"});
    ASSERT_EQ(none.exitCode, 0) << none.err;
    EXPECT_EQ(none.json()["carryOver"], 0);
    // The keys are left out altogether, not set to null or to a copy of the main figures, so a
    // reader of the JSON has to test for their presence.
    for (const char* key : {"expectedPayoutWithoutCarry", "returnRateWithoutCarry", "averageTicketPayoutWithoutCarry"})
        EXPECT_FALSE(none.json().contains(key)) << key;

    const auto text = folder.run({"value", "3,7,12,15,21,27"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_NE(text.out.find("第 2086 回  03 07 12 15 21 27  人気 ×"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("当せんしやすくなることはありません"), std::string::npos);
    EXPECT_NE(text.out.find("\n平均的な 1 口 "), std::string::npos);
    // The amount is cut to units of 10,000 yen: 131,403,738 is 1億 (100,000,000) plus 3,140万
    // (31,400,000), and the remaining 3,738 yen are dropped.
    EXPECT_NE(text.out.find("\nキャリーオーバー 1億3,140万円を含む見込みです。キャリーオーバーがなければ期待払戻 "),
              std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("\n平均との差 "), std::string::npos) << text.out;
    const auto noneText = folder.run({"value", "--round", "2081", "3,7,12,15,21,27"});
    EXPECT_NE(noneText.out.find("\nキャリーオーバーなしの見込みです。\n"), std::string::npos) << noneText.out;
    // なければ belongs to the sentence comparing the payout with and without a carry-over, which must
    // not appear when there is none.
    EXPECT_EQ(noneText.out.find("なければ"), std::string::npos) << noneText.out;
}

TEST(CliPayout, ValueRefusesAnythingButSixDistinctNumbers) {
    CliFolder folder(realTable());
    // In turn: too few numbers, a duplicate, one above 43, too many, and one that is not a number.
    // All are mistakes in the command line, hence status 2.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"value", "1,2,3,4,5"},
                                                 {"value", "1,2,3,4,5,5"},
                                                 {"value", "1,2,3,4,5,44"},
                                                 {"value", "1,2,3,4,5,6,7"},
                                                 {"value", "1,2,x,4,5,6"}})
        EXPECT_EQ(folder.run(args).exitCode, 2) << args[1];
    // The arguments are valid this time, but 30 draws are too few to estimate popularity, so the
    // status is 1 and not 2.
    CliFolder few(pricedDrawTable(30, 7));
    const auto refused = few.run({"value", "1,2,3,4,5,6"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("人気を見積もれません"), std::string::npos) << refused.err;
}

TEST(CliPayout, PredictValueProposesAndRecordsTicketsWithTheirPayouts) {
    CliFolder folder(realTable());
    // Asks for 7 in each ticket and 43 in none, so that the loop below can check both constraints
    // on the proposals.
    const auto result = folder.run(
        {"predict", "--mode", "value", "--tickets", "3", "--include", "7", "--exclude", "43", "--json", "--record"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto json = result.json();
    EXPECT_EQ(json["mode"], "V");
    EXPECT_EQ(json["modeName"], "払戻重視");
    EXPECT_EQ(json["targetRound"], 2086);
    EXPECT_EQ(json["recorded"], true);
    EXPECT_TRUE(json["recordFailure"].is_null());
    ASSERT_EQ(json["tickets"].size(), 3u);
    // Starts above any payout possible here, since each must stay below 200, so the first ticket
    // passes. After that the tickets must come in falling order of payout, with ties allowed.
    double previous = 1e9;
    for (const auto& ticket : json["tickets"]) {
        const auto numbers = ticket["numbers"].get<std::vector<int>>();
        EXPECT_NE(std::find(numbers.begin(), numbers.end(), 7), numbers.end());
        EXPECT_EQ(std::find(numbers.begin(), numbers.end(), 43), numbers.end());
        const double payout = ticket["expectedPayout"].get<double>();
        EXPECT_LE(payout, previous);
        // A proposal has to beat the average ticket to be worth making, yet it still pays back
        // less than its price.
        EXPECT_GT(payout, json["averageTicketPayout"].get<double>());
        EXPECT_LT(payout, 200.0);
        EXPECT_EQ(ticket["tiers"].size(), 5u);
        EXPECT_LT(ticket["expectedPayoutWithoutCarry"].get<double>(), payout);
        EXPECT_NEAR(ticket["gainFromSubsets"].get<double>() + ticket["gainFromWholeTicket"].get<double>(),
                    payout - json["averageTicketPayout"].get<double>(), 1e-6);
        previous = payout;
    }
    EXPECT_EQ(json["carryOver"], 131403738);
    EXPECT_LT(json["averageTicketPayoutWithoutCarry"].get<double>(), json["averageTicketPayout"].get<double>());
    // A separate run reads the history back, which shows that the three tickets reached the file
    // and were not merely reported as recorded.
    const auto history = folder.run({"history", "--json"});
    ASSERT_EQ(history.exitCode, 0) << history.err;
    const auto entries = history.json();
    ASSERT_EQ(entries.size(), 3u) << history.out;
    EXPECT_EQ(entries[0]["mode"], "V");

    const auto text = folder.run({"predict", "--mode", "value", "--tickets", "2"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_NE(text.out.find("(払戻重視)"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("期待払戻"), std::string::npos);
    EXPECT_NE(text.out.find("当せんしやすくなることはありません"), std::string::npos);
    EXPECT_NE(text.out.find("円  平均との差 +"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("\nキャリーオーバー 1億3,140万円を含む見込みです。"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find(std::string(wholeTicketGainNote())), std::string::npos) << text.out;
    // Weights have no place in the value mode, so combining the two is a usage error rather than
    // an option silently ignored.
    EXPECT_EQ(folder.run({"predict", "--mode", "value", "--weights", "1,2,3,4,5"}).exitCode, 2);
}

// Without --tickets the value mode makes as many tickets as the 期待値 page would (ValuePageTest reads the same
// table of settings files).
TEST(CliPayout, PredictValueTakesTheTicketCountOfTheValuePage) {
    CliFolder folder(realTable());
    for (const auto& c : valueTicketCountCases()) {
        // Clears the settings of the previous case. The result is ignored because the file may not
        // exist, as when the case before wrote none.
        std::remove((folder.dir + "SorabitoL6.ini").c_str());
        // A case with an empty text stands for a missing settings file, not for an empty one, so
        // nothing is written.
        if (*c.ini)
            writeBytes(folder.dir + "SorabitoL6.ini", c.ini);
        const auto result = folder.run({"predict", "--mode", "value", "--json"});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.json()["tickets"].size(), static_cast<size_t>(c.count)) << c.ini;
    }
}

TEST(CliPayout, PopularityModelPrintsItsFeaturesAndTheHeldOutValidation) {
    CliFolder folder(realTable());
    const auto result = folder.run({"popularity-model", "--json"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto json = result.json();
    EXPECT_EQ(json["fittedThrough"], 2085);
    // The list ends with one feature for each number up to 43, so it has at least 43 entries;
    // other features may come before them.
    ASSERT_GE(json["features"].size(), 43u);
    EXPECT_EQ(json["features"].back()["name"], "数字 43");
    const auto& v = json["validation"];
    EXPECT_EQ(v["cutRound"], 1800);
    // The model learns from rounds up to 1800 and is scored on 1801 to 2085, which makes 2085 -
    // 1800 = 285 rounds.
    EXPECT_EQ(v["heldOutRounds"], 285);
    // The model must beat the simple regression used as a yardstick in tiers 3 and 4. Tier 5 is
    // left out of this comparison and is checked only for consistency below.
    for (const char* tier : {"tier3", "tier4"})
        EXPECT_GT(v[tier]["r2"].get<double>(), v["yardstick"][tier]["r2"].get<double>()) << tier;
    for (const char* tier : {"tier3", "tier4", "tier5"}) {
        EXPECT_TRUE(v[tier]["spearman"].is_number());
        // centred R² inside its interval; the squared correlation, which ignores the level, at least as high
        const double r2 = v[tier]["r2"].get<double>();
        EXPECT_LT(v[tier]["r2Interval"][0].get<double>(), r2) << tier;
        EXPECT_GT(v[tier]["r2Interval"][1].get<double>(), r2) << tier;
        EXPECT_GE(v[tier]["r2Correlation"].get<double>(), r2) << tier;
        EXPECT_LT(v[tier]["spearmanInterval"][0].get<double>(), v[tier]["spearman"].get<double>()) << tier;
        // The yardstick is scored on the same 285 rounds as the model, without which comparing
        // their R² would mean little.
        EXPECT_EQ(v["yardstick"][tier]["rounds"], 285) << tier;
    }
    EXPECT_EQ(v["resamples"], 1000);
    EXPECT_EQ(v["wholeTickets"]["rounds"], 285);
    const auto& both = v["wholeTickets"]["both"];
    EXPECT_LE(both["interval"][0].get<double>(), both["perRound"].get<double>());
    EXPECT_GE(both["interval"][1].get<double>(), both["perRound"].get<double>());
    // Blocks of 100 rounds, like the 第 1801〜1900 回 looked for in the text below, divide the 285
    // held-out rounds into 100, 100 and 85.
    ASSERT_EQ(v["blocks"].size(), 3u);
    EXPECT_EQ(v["blocks"][0]["firstRound"], 1801);
    EXPECT_TRUE(v["blocks"][2]["tier4"]["r2"].is_number());

    const auto text = folder.run({"popularity-model"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_NE(text.out.find("比較用の単純な回帰"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("第 1800 回までで学習し"), std::string::npos) << text.out;
    // The tier 4 percentages are written out here, so a change to the model, the resampling or the
    // history that moves them by a whole point fails this check.
    for (const char* shown : {"4等 71 % (65〜76)", "第 1801〜1900 回", "1等・2等 (285 回)",
                              "1,000 回のブートストラップ", "1 回の抽せんを単位に"})
        EXPECT_NE(text.out.find(shown), std::string::npos) << shown << '\n' << text.out;
}

// The walk forward on the newest rounds of the real history: the single split's fields for the rounds walked, each
// predicted by a fit on the rounds before it, and the text says so with the same figures.
TEST(CliPayout, PopularityModelWalksForwardFromAGivenRound) {
    CliFolder folder(realTable());
    // Both ends count: rounds 2078 to 2085 are 2085 - 2078 + 1 = 8 rounds.
    const auto result = folder.run({"popularity-model", "--walk-forward", "2078", "--threads", "2", "--json"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(result.err.empty()) << "no progress line off a terminal: " << result.err;
    const auto json = result.json();
    EXPECT_EQ(json["fromRound"], 2078);
    EXPECT_EQ(json["toRound"], 2085);
    EXPECT_EQ(json["rounds"], 8);
    EXPECT_EQ(json["resamples"], 1000);
    EXPECT_FALSE(json.contains("features")) << "no single model behind a walk";
    for (const char* tier : {"tier3", "tier4", "tier5"}) {
        // The model and the yardstick carry the same fields, so one set of checks covers both.
        for (const auto& figures : {json[tier], json["yardstick"][tier]}) {
            EXPECT_EQ(figures["rounds"], 8) << tier;
            const double r2 = figures["r2"].get<double>();
            // The bounds may equal the figure here, unlike in the single split: eight rounds give
            // the resampling little to vary.
            EXPECT_LE(figures["r2Interval"][0].get<double>(), r2) << tier;
            EXPECT_GE(figures["r2Interval"][1].get<double>(), r2) << tier;
            EXPECT_GE(figures["r2Correlation"].get<double>(), r2) << tier;
            EXPECT_LE(figures["spearmanInterval"][0].get<double>(), figures["spearman"].get<double>()) << tier;
        }
    }
    EXPECT_EQ(json["wholeTickets"]["rounds"], 8);
    EXPECT_TRUE(json["wholeTickets"]["both"]["interval"].is_array());
    // Eight rounds do not fill a block, so there is a single short one that ends at the newest
    // round.
    ASSERT_EQ(json["blocks"].size(), 1u);
    EXPECT_EQ(json["blocks"][0]["firstRound"], 2078);
    EXPECT_EQ(json["blocks"][0]["lastRound"], 2085);

    // Runs without --threads, while the JSON run used two. The text is then compared with the JSON
    // figures, so the number of threads must not change the result.
    const auto text = folder.run({"popularity-model", "--walk-forward", "2078"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    // Builds the expected phrase from the JSON, scaled to percent and rounded to whole numbers: an
    // R² of 0.712 would be shown as 71 %. Unlike the single split's test, this one needs no update
    // when the figures move.
    const std::string tier4 = formatText("4等 %.0f %% (%.0f〜%.0f)", json["tier4"]["r2"].get<double>() * 100.0,
                                         json["tier4"]["r2Interval"][0].get<double>() * 100.0,
                                         json["tier4"]["r2Interval"][1].get<double>() * 100.0);
    for (const std::string& shown :
         {std::string("第 2078〜2085 回 (8 回) の各回を、その回より前の回だけで学習し直したモデルで当てました"), tier4,
          std::string("人気のモデル (8 回)"), std::string("比較用の単純な回帰"), std::string("1等・2等 (8 回)"),
          std::string("1,000 回のブートストラップ")})
        EXPECT_NE(text.out.find(shown), std::string::npos) << shown << '\n' << text.out;
    EXPECT_EQ(text.out.find("人気のモデル: 第"), std::string::npos) << "the features are not listed";

    // The newest round alone is a walk of one round.
    const auto last = folder.run({"popularity-model", "--walk-forward", "2085", "--json"});
    ASSERT_EQ(last.exitCode, 0) << last.err;
    EXPECT_EQ(last.json()["rounds"], 1);
}

// A walk starts where 200 rounds with prizes lie before it and no later than the newest round; anything else is a
// usage error that names the rounds, as is --threads without a walk.
TEST(CliPayout, PopularityModelWalkForwardRefusesRoundsItCannotStartFrom) {
    CliFolder folder(realTable());
    // Holds the arguments that follow `popularity-model` and a part of the message they must
    // produce.
    struct Case {
        std::vector<std::string> args;
        const char* said;
    };
    // Round 201 is the first with 200 rounds before it. Round 200 has only 199, and 2086 has not
    // been drawn yet, although `value` accepts it as the round to estimate.
    const char* range = "--walk-forward には第 201〜2085 回を指定してください";
    // Two kinds of refusal are told apart: 0 and x are not round numbers at all and get the
    // general message, while 200 and 2086 are, and get the range that this history allows.
    const Case cases[] = {
        {{"--walk-forward", "200"}, range},
        {{"--walk-forward", "2086"}, range},
        {{"--walk-forward", "2086", "--json"}, range},
        {{"--walk-forward", "0"}, "--walk-forward には 1〜"},
        {{"--walk-forward", "x"}, "--walk-forward には 1〜"},
        {{"--walk-forward", "2080", "--threads", "0"}, "--threads には 1〜64"},
        {{"--threads", "2"}, "--threads は --walk-forward と一緒に指定してください"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"popularity-model"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto refused = folder.run(args);
        EXPECT_EQ(refused.exitCode, 2) << c.args[0] << ' ' << c.args[1];
        EXPECT_NE(refused.err.find(c.said), std::string::npos) << refused.err;
        EXPECT_NE(refused.err.find("使い方: "), std::string::npos) << refused.err;
        // Standard output stays empty even when --json was given, so a script does not mistake the
        // error for a result.
        EXPECT_TRUE(refused.out.empty()) << refused.out;
    }
}

// Prize data whose pool ratios jump every round follow no rules of the game: every command that would fit the
// popularity model on them refuses at once, as it does with too few prized rounds, and records nothing.
TEST(CliPayout, CommandsRefusePrizesWhosePoolRatiosJumpEveryRound) {
    CliFolder folder(testing::jumpingPrizeHistory());
    // Covers each route to the model, in text and JSON: valuing for the next and for a past round,
    // the single split, the walk forward, and predicting with and without --record.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"value", "3,7,12,15,21,27"},
                                                 {"value", "--round", "2000", "--json", "3,7,12,15,21,27"},
                                                 {"popularity-model"},
                                                 {"popularity-model", "--json"},
                                                 {"popularity-model", "--walk-forward", "1801"},
                                                 {"predict", "--mode", "value", "--tickets", "3", "--record"},
                                                 {"predict", "--mode", "value", "--json"}}) {
        const auto refused = folder.run(args);
        EXPECT_EQ(refused.exitCode, 1) << args[0] << ' ' << args[1];
        // This is the refusal for too few prized rounds, so the wording does not tell the two
        // causes apart.
        EXPECT_NE(refused.err.find("当せん口数と金額のある回が少なすぎて、人気を見積もれません。"), std::string::npos)
            << refused.err;
        EXPECT_TRUE(refused.out.empty()) << refused.out;
    }
    // One of the commands above asked for --record, so an empty history shows that the refusal
    // came before anything was written.
    const auto history = folder.run({"history", "--json"});
    ASSERT_EQ(history.exitCode, 0) << history.err;
    EXPECT_TRUE(history.json().empty());
    // Other commands read the same table as ever.
    EXPECT_EQ(folder.run({"predict", "--mode", "param", "--tickets", "2"}).exitCode, 0);
}

} // namespace
} // namespace sorabito::test
