/*
 * Runs backtests over seeded random draw tables and checks the whole path: backtestSpan picks the
 * rounds, each method fills tickets from the draws before a round, judgeTicket scores them against
 * that round, and the summaries add the scores up beside a random control. The same results then
 * go through the verdict texts, the notes and the CSV list. Since tickets depend on the request,
 * the earlier draws and a seed derived per round and method, the tests can recompute them and
 * compare exactly.
 */
#include "evidence/Backtest.h"
#include "evidence/BacktestCsv.h"
#include "evidence/BacktestText.h"
#include "evidence/MatchStatistics.h"

#include "support/DrawTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

namespace sorabito {
namespace {

using testing::randomDrawTable;

// Random is left out: a request that names it alone is refused, and runBacktest adds it by itself
// as the last summary.
constexpr BacktestMethod kAll[] = {BacktestMethod::Parameter, BacktestMethod::Automatic, BacktestMethod::Statistical};

// Keeps runs short with 3 tickets per round and a fixed seed. A round of 0 leaves that end of the
// range for backtestSpan to choose. The methods stay at their default, which gives four summaries:
// the three in kAll and the random control.
BacktestRequest smallRequest(int32_t from, int32_t to, uint32_t seed = 5) {
    BacktestRequest request;
    request.fromRound = from;
    request.toRound = to;
    request.ticketsPerRound = 3;
    request.seed = seed;
    request.theoryWeights = {70, 40, 60, 30, 80, 15};
    request.statWeights = {60, 40, 30, 100};
    return request;
}

TEST(BacktestSpan, defaultsToTheNewestRoundsWithAHundredDrawsBefore) {
    const DrawTable table = randomDrawTable(450, 1); // rounds 1..450
    // Rounds go in and table indexes come out, both ends included; here the index is the round
    // minus 1. A start that is too early moves up to the first round with 100 draws before it: 50
    // becomes round 101, index 100. A range that is reversed, or that ends before round 101, gives
    // no span.
    const struct {
        int32_t from;
        int32_t to;
        std::optional<std::pair<size_t, size_t>> span;
    } cases[] = {
        {0, 0, std::make_pair(size_t{150}, size_t{449})},    // the newest 300
        {0, 300, std::make_pair(size_t{100}, size_t{299})},  // up to round 300: only 200 have 100 before them
        {50, 120, std::make_pair(size_t{100}, size_t{119})}, // round 101 is the first testable
        {400, 0, std::make_pair(size_t{399}, size_t{449})},
        {420, 420, std::make_pair(size_t{419}, size_t{419})},
        {430, 420, std::nullopt},
        {0, 100, std::nullopt},
        {0, 101, std::make_pair(size_t{100}, size_t{100})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(backtestSpan(table, c.from, c.to), c.span) << c.from << " " << c.to;
    // With exactly 100 draws no round has 100 before it; the smallest usable table holds 101.
    EXPECT_EQ(backtestSpan(randomDrawTable(100, 1), 0, 0), std::nullopt);
}

TEST(Backtest, refusalsComeWithTheirReason) {
    const DrawTable table = randomDrawTable(130, 2);
    BacktestRequest none = smallRequest(0, 0);
    none.methods = {BacktestMethod::Random};
    BacktestRequest theoryZero = smallRequest(0, 0);
    // The sixth weight alone is not enough: the request is refused although that weight is 10. The
    // statistical weights below behave alike with their fourth one.
    theoryZero.theoryWeights = {0, 0, 0, 0, 0, 10};
    BacktestRequest statZero = smallRequest(0, 0);
    statZero.statWeights = {0, 0, 0, 300};
    statZero.methods = {BacktestMethod::Statistical};
    BacktestRequest autoOnlyWithZeroTheory = theoryZero;
    autoOnlyWithZeroTheory.methods = {BacktestMethod::Automatic};
    BacktestRequest tight = smallRequest(0, 0);
    // Excluding 1 to 38 leaves only 39 to 43, five numbers for a ticket that needs six.
    tight.exclude.resize(38);
    std::iota(tight.exclude.begin(), tight.exclude.end(), 1);
    BacktestRequest tooMany = smallRequest(0, 0);
    // One above the largest count used in these tests, since 20 tickets per round are accepted
    // further down.
    tooMany.ticketsPerRound = 21;
    // The table is held by reference. The temporary table in the last row stays alive as long as
    // the array, because brace initialization binds it directly to the member; passing it through
    // a function or constructor first would leave the reference dangling.
    const struct {
        const DrawTable& table;
        BacktestRequest request;
        BacktestProblem problem;
    } cases[] = {
        {table, none, BacktestProblem::NoMethod},
        {table, theoryZero, BacktestProblem::TheoryWeightsZero},
        {table, statZero, BacktestProblem::StatWeightsZero},
        {table, tight, BacktestProblem::ListsLeaveTooFew},
        {table, tooMany, BacktestProblem::BadTicketCount},
        {table, smallRequest(200, 0), BacktestProblem::EmptyRange},
        {randomDrawTable(100, 2), smallRequest(0, 0), BacktestProblem::TooFewDraws},
    };
    for (const auto& c : cases) {
        const BacktestResult result = runBacktest(c.table, c.request);
        EXPECT_EQ(result.problem, c.problem) << backtestProblemText(c.problem, c.table);
        EXPECT_TRUE(result.methods.empty());
        EXPECT_FALSE(backtestProblemText(c.problem, c.table).empty());
    }
    EXPECT_EQ(runBacktest(table, smallRequest(129, 130)).problem, BacktestProblem::None);
    // The same zero weights that were refused above pass once only the automatic method is asked
    // for. Starting at round 130 limits the run to a single round.
    EXPECT_EQ(runBacktest(table,
                          [&] {
                              auto r = autoOnlyWithZeroTheory;
                              r.fromRound = 130;
                              return r;
                          }())
                  .problem,
              BacktestProblem::None); // the automatic method chooses its own weights
    // The message names the rounds that could be tested: 101, the first with 100 draws before it,
    // up to the newest, 130.
    EXPECT_NE(backtestProblemText(BacktestProblem::EmptyRange, table).find("第 101 回から第 130 回"),
              std::string::npos);
}

TEST(Backtest, noMethodSeesTheDrawItIsTestedOn) {
    const DrawTable table = randomDrawTable(130, 3);
    DrawTable changed = table;
    // Round 125 and everything after it drawn differently.
    for (size_t i = 124; i < changed.size(); ++i) {
        changed[i].numbers = {1, 2, 3, 4, 5, 6, 0};
        changed[i].bonus[0] = 7;
    }
    const BacktestRequest request = smallRequest(123, 126);
    const BacktestResult before = runBacktest(table, request);
    const BacktestResult after = runBacktest(changed, request);
    ASSERT_EQ(before.problem, BacktestProblem::None);
    ASSERT_EQ(before.testedRounds, (std::vector<int32_t>{123, 124, 125, 126}));
    ASSERT_EQ(before.methods.size(), 4u);
    int outcomesChanged = 0;
    for (size_t m = 0; m < before.methods.size(); ++m) {
        SCOPED_TRACE(std::string(backtestMethodCode(before.methods[m].method)));
        // Round 126 is left out because its tickets may rightly differ: the altered round 125
        // belongs to its history.
        for (size_t r = 0; r < 3; ++r) { // rounds 123..125: their earlier draws are the same in both tables
            const RoundTickets& a = before.methods[m].rounds[r];
            const RoundTickets& b = after.methods[m].rounds[r];
            EXPECT_EQ(a.numbers.size(), 3u);
            EXPECT_EQ(a.numbers, b.numbers) << r;
            // The comparison adds 1 for each round and method whose scores changed. Without such a
            // change the equal tickets above would prove nothing.
            outcomesChanged += a.outcomes != b.outcomes;
        }
    }
    EXPECT_GT(outcomesChanged, 0); // the changed draw was really the one judged
    // Every method's tickets of round 125 come from the first 124 draws only.
    const DrawTable earlier(table.begin(), table.begin() + 124);
    // rounds[2] is round 125. Its tickets are made again outside the run, from the shortened table
    // and the seed for this round and method, and must be identical. That works only while a
    // ticket depends on nothing else, such as the order in which rounds are handled.
    for (const MethodSummary& summary : before.methods)
        EXPECT_EQ(summary.rounds[2].numbers, backtestTickets(earlier, summary.method, request,
                                                             backtestEngineSeed(request.seed, 125, summary.method)));
}

// Compares the floating-point figures exactly and not within a tolerance, because a repeated run
// has to do the same arithmetic in the same order. A failed ASSERT leaves only this helper, so the
// calling test goes on after it.
void expectSameResult(const BacktestResult& a, const BacktestResult& b) {
    ASSERT_EQ(a.methods.size(), b.methods.size());
    EXPECT_EQ(a.testedRounds, b.testedRounds);
    for (size_t m = 0; m < a.methods.size(); ++m) {
        const MethodSummary& x = a.methods[m];
        const MethodSummary& y = b.methods[m];
        EXPECT_EQ(x.method, y.method);
        EXPECT_EQ(x.tally, y.tally);
        EXPECT_EQ(x.meanMatches, y.meanMatches);
        EXPECT_EQ(x.ciLow, y.ciLow);
        EXPECT_EQ(x.pValue, y.pValue);
        EXPECT_EQ(x.pValueAdjusted, y.pValueAdjusted);
        EXPECT_EQ(x.cumulativeWon, y.cumulativeWon);
        for (size_t r = 0; r < x.rounds.size(); ++r) {
            EXPECT_EQ(x.rounds[r].numbers, y.rounds[r].numbers);
            EXPECT_EQ(x.rounds[r].outcomes, y.rounds[r].outcomes);
        }
    }
}

TEST(Backtest, theSameSeedGivesTheSameResultOnOneThreadAndOnMany) {
    const DrawTable table = randomDrawTable(140, 4);
    BacktestRequest request = smallRequest(133, 140, 99);
    // The result must not depend on which thread takes which round. That holds because each round
    // and method has an engine seed of its own, and because the sums must not follow the order in
    // which threads finish.
    request.threads = 1;
    const BacktestResult one = runBacktest(table, request);
    request.threads = 4;
    const BacktestResult four = runBacktest(table, request);
    request.threads = 0;
    const BacktestResult all = runBacktest(table, request);
    ASSERT_EQ(one.problem, BacktestProblem::None);
    expectSameResult(one, four);
    expectSameResult(one, all);
    request.seed = 100;
    const BacktestResult other = runBacktest(table, request);
    // Looks at the random control, whose tickets use neither weights nor past draws, so the seed
    // is the only thing that can change them.
    EXPECT_NE(other.methods.back().rounds.front().numbers, one.methods.back().rounds.front().numbers);
}

TEST(Backtest, summariesAddUpTheirRounds) {
    DrawTable table = randomDrawTable(112, 6);
    for (DrawRecord& draw : table) {
        // Rounds divisible by 3 have no first tier winners but keep the prize of 200000000 in the
        // record. The expected return further down must count that amount as 0 in those rounds.
        draw.tierWinners = {draw.round % 3 == 0 ? 0 : 1, 5, 100, 4000, 90000, 0};
        draw.tierPrize = {200000000, 10000000, 300000, 7000, 1000, 0};
    }
    BacktestRequest request = smallRequest(101, 112, 8);
    request.ticketsPerRound = 20;
    const BacktestResult result = runBacktest(table, request);
    ASSERT_EQ(result.methods.size(), 4u);
    EXPECT_EQ(result.fromRound, 101);
    EXPECT_EQ(result.toRound, 112);
    for (const MethodSummary& summary : result.methods) {
        PrizeTally expected;
        int64_t matches = 0;
        for (size_t r = 0; r < summary.rounds.size(); ++r) {
            // The run starts at round 101, which is index 100, so round r of a summary is
            // table[100 + r].
            const DrawRecord& draw = table[100 + r];
            for (const auto& numbers : summary.rounds[r].numbers) {
                const TicketOutcome outcome = judgeTicket(numbers.data(), draw);
                expected.add(outcome);
                matches += outcome.mainMatches;
            }
            // The running total minus the one before it must be exactly what this round won; the
            // first round has nothing to subtract.
            EXPECT_EQ(summary.cumulativeWon[r] - (r ? summary.cumulativeWon[r - 1] : 0), [&] {
                PrizeTally roundTally;
                for (const auto& o : summary.rounds[r].outcomes)
                    roundTally.add(o);
                return roundTally.won;
            }());
        }
        EXPECT_EQ(summary.tally, expected);
        // A ticket costs 200 yen: 12 rounds of 20 tickets make 240 tickets and 48,000 yen.
        EXPECT_EQ(summary.tally.cost(), summary.tally.tickets * 200);
        EXPECT_EQ(summary.cumulativeCost.back(), summary.tally.cost());
        EXPECT_DOUBLE_EQ(summary.meanMatches, static_cast<double>(matches) / summary.tally.tickets);
        EXPECT_LT(summary.ciLow, summary.meanMatches);
        EXPECT_GT(summary.ciHigh, summary.meanMatches);
        // The control is what the others are measured against, so it gets no p-value of its own.
        EXPECT_EQ(summary.pValue.has_value(), summary.method != BacktestMethod::Random);
        EXPECT_EQ(summary.pValueAdjusted.has_value(), summary.method != BacktestMethod::Random);
        if (summary.pValue) {
            // Correcting for several methods tested at once can only raise a p-value, never lower
            // it.
            EXPECT_GE(*summary.pValueAdjusted, *summary.pValue);
        }
        // Random play's yardstick: 5等 pays 1,000 yen with odds 1 in 39.2, and so on, every round alike.
        const RandomPlayOdds odds = randomPlayOdds();
        // Sums over the rounds what one random ticket wins on average. The fifth tier gives 1000 /
        // 39.2, about 25.5 yen per ticket, or close to 0.128 of the 200 yen paid. Dividing by 200
        // times the number of rounds turns the sum into that share of the stake. Tiers without
        // winners add nothing, which drops the first tier in rounds 102, 105, 108 and 111.
        double perTicket = 0.0;
        for (size_t r = 0; r < summary.rounds.size(); ++r)
            for (size_t t = 0; t < 5; ++t)
                perTicket += table[100 + r].tierWinners[t] > 0 ? table[100 + r].tierPrize[t] / odds.oneInN[t] : 0.0;
        EXPECT_NEAR(summary.luck.expected, perTicket / (200.0 * static_cast<double>(summary.rounds.size())), 1e-12);
        EXPECT_LE(summary.luck.low, summary.luck.high);
    }
    EXPECT_EQ(result.methods.back().method, BacktestMethod::Random);
    // The expected return follows from the rounds and the odds and not from the tickets drawn, so
    // the overall figure equals the control's.
    EXPECT_EQ(result.randomReturn.expected, result.methods.back().luck.expected);
}

TEST(Backtest, theRandomControlMatchesTheExactExpectation) {
    // 20,000 control tickets against draws of a seeded table: the mean lies within its interval of 36/43,
    // the spread is the hypergeometric one and 5等 comes about once in 39.2 tickets.
    const DrawTable table = randomDrawTable(1000, 7);
    const RandomPlayOdds odds = randomPlayOdds();
    SampleMoments matches;
    RoundUnitMatches rounds;
    int64_t fifth = 0;
    BacktestRequest request;
    request.ticketsPerRound = 20;
    for (size_t i = 0; i < table.size(); ++i) {
        // Random gets an empty table because it uses no past draws; the round enters only through
        // the seed.
        const auto tickets = backtestTickets({}, BacktestMethod::Random, request,
                                             backtestEngineSeed(31, table[i].round, BacktestMethod::Random));
        int64_t roundMatches = 0;
        for (const auto& numbers : tickets) {
            // A ticket array has seven slots like a draw's numbers, but only the first six hold
            // picks, so the checks stop there.
            ASSERT_TRUE(std::is_sorted(numbers.begin(), numbers.begin() + 6));
            ASSERT_EQ(std::adjacent_find(numbers.begin(), numbers.begin() + 6), numbers.begin() + 6);
            const TicketOutcome outcome = judgeTicket(numbers.data(), table[i]);
            matches.add(outcome.mainMatches);
            roundMatches += outcome.mainMatches;
            fifth += outcome.tier == 5;
        }
        // The 20 tickets of a round are scored against the same draw and so are not independent.
        // The interval is therefore built from whole rounds, with the variance that this set of
        // tickets has, while SampleMoments treats each ticket by itself.
        rounds.addRound(static_cast<int64_t>(tickets.size()), roundMatches, roundMatchVariance(tickets));
    }
    ASSERT_EQ(matches.count(), 20000);
    EXPECT_LE(rounds.low(), odds.meanMatches);
    EXPECT_GE(rounds.high(), odds.meanMatches);
    // The two means agree because each round has the same number of tickets.
    EXPECT_NEAR(rounds.mean(), matches.mean(), 1e-12);
    EXPECT_NEAR(matches.variance(), odds.matchVariance, 0.03);
    // 1 / 39.2 is about 0.0255, or 510 of the 20,000 tickets; the tolerance of 0.004 allows 80
    // more or fewer.
    EXPECT_NEAR(static_cast<double>(fifth) / 20000.0, 1.0 / odds.oneInN[4], 0.004);
}

TEST(Backtest, aCancelStopsTheRunBeforeItsEnd) {
    const DrawTable table = randomDrawTable(400, 9);
    BacktestRequest request = smallRequest(0, 0);
    std::stop_source source;
    std::atomic<int> calls{0};
    int lastDone = 0;
    // The callback asks for the stop on its first call. The total counts rounds, not rounds times
    // methods: a table of 400 draws gives the newest 300, rounds 101 to 400.
    const BacktestResult result = runBacktest(
        table, request,
        [&](int done, int total) {
            ++calls;
            lastDone = done;
            EXPECT_EQ(total, 300);
            source.request_stop();
        },
        source.get_token());
    EXPECT_TRUE(result.cancelled);
    // A cancelled run hands back no summaries, so partial figures cannot be taken for a finished
    // result.
    EXPECT_TRUE(result.methods.empty());
    EXPECT_GE(calls.load(), 1);
    EXPECT_LT(lastDone, 20); // each thread finishes at most the method it is in
}

TEST(BacktestText, verdictReadsTheAdjustedValue) {
    MethodSummary method;
    method.method = BacktestMethod::Statistical;
    method.meanMatches = 0.90;
    // The raw value of 0.01 looks notable by itself, but the adjusted 0.2 has to decide, and it is
    // also the one printed.
    method.pValue = 0.01;
    method.pValueAdjusted = 0.2;
    const std::string chance = verdictText(method, 36.0 / 43.0);
    EXPECT_EQ(chance,
              "統計予想: 1 口あたりの平均一致数 0.900 と、ランダムに買ったときの期待値 0.837 との差は偶然の範囲です "
              "(補正後 p = 0.200)。当たりやすいとも当たりにくいとも言えません。");
    // Too small for three decimals, so the text says "p < 0.001" and not 0.000. The raw value
    // stays at 0.01, which shows that the wording does not depend on it.
    method.pValueAdjusted = 0.0004;
    const std::string more = verdictText(method, 36.0 / 43.0);
    EXPECT_EQ(more, "統計予想: 1 口あたりの平均一致数 0.900 は期待値 0.837 より多く、偶然だけでは起きにくい差です "
                    "(補正後 p < 0.001)。ただし方法や範囲を多く試すほど、この程度の差は偶然でも出ます。");
    // Now the mean lies below 36 / 43, about 0.837, so the same kind of finding must be worded as
    // fewer matches. An adjusted value of 0.03 still counts as more than chance.
    method.meanMatches = 0.80;
    method.pValue = 0.001;
    method.pValueAdjusted = 0.03;
    EXPECT_NE(verdictText(method, 36.0 / 43.0).find("より少なく"), std::string::npos);
    // Without an adjusted value there is nothing to say (the random control).
    method.pValueAdjusted.reset();
    EXPECT_EQ(verdictText(method, 36.0 / 43.0), "");
    for (BacktestMethod m : kAll)
        EXPECT_EQ(backtestMethodFromCode(backtestMethodCode(m)), m);
    EXPECT_EQ(backtestMethodFromCode("wheel"), std::nullopt);
    EXPECT_EQ(valuationModeName("W"), "ホイール");
    EXPECT_EQ(valuationModeName("P"), "パラメーターで予想");
    // An unknown code is shown within the text, so that the reader can still see what was stored.
    EXPECT_EQ(valuationModeName("X"), "不明な種類 (X)");
}

// That another seed on the same draws is no new evidence holds for every verdict: the notes say it once, in the
// statistics notice that follows the verdicts.
TEST(BacktestText, notesSayOnceThatAnotherSeedIsNoNewEvidence) {
    const BacktestResult result = runBacktest(randomDrawTable(112, 6), smallRequest(105, 112));
    ASSERT_EQ(result.problem, BacktestProblem::None);
    ASSERT_EQ(result.methods.size(), 4u);
    const std::string seedSentence = "同じ抽せんで乱数の種を変えて検証し直しても、新しい証拠にはなりません。";
    // The notes begin with one verdict per compared method, in the order of the summaries,
    // followed by the statistics notice. The control comes last among the summaries and has no
    // verdict, so the notice stands at index 3.
    const std::vector<std::string> notes = backtestNotes(result);
    ASSERT_GE(notes.size(), 4u);
    size_t said = 0;
    for (const std::string& line : notes)
        for (size_t at = line.find(seedSentence); at != std::string::npos; at = line.find(seedSentence, at + 1))
            ++said;
    EXPECT_EQ(said, 1u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(notes[i], verdictText(result.methods[i], result.odds.meanMatches)) << i;
        EXPECT_EQ(notes[i].find("新しい証拠"), std::string::npos) << notes[i];
    }
    EXPECT_EQ(notes[3], statisticsNotice(3));
    EXPECT_NE(notes[3].find(seedSentence), std::string::npos);
}

TEST(BacktestCsv, listsEveryTicketSoTheFiguresCanBeRecounted) {
    DrawTable table = randomDrawTable(104, 13);
    for (DrawRecord& draw : table) {
        draw.tierWinners = {0, 2, 100, 4000, 90000, 0}; // 1等 without winners: its amount is unknown
        draw.tierPrize = {0, 10000000, 300000, 7000, 1000, 0};
    }
    BacktestRequest request = smallRequest(102, 104, 21);
    // Statistical is named before Parameter on purpose: the file must keep the order of the
    // request and put the control last.
    request.methods = {BacktestMethod::Statistical, BacktestMethod::Parameter};
    BacktestResult result = runBacktest(table, request);
    ASSERT_EQ(result.methods.size(), 3u);
    // The first ticket made a 1等 by hand, in a round whose 1等 had no winners.
    RoundTickets& first = result.methods[0].rounds[0];
    first.numbers[0] = table[101].numbers;
    // Numbers and outcome have to be changed together, since the file lists both. The summary's
    // tally is not updated by this, which is why the recount below works from the outcomes and not
    // from the tally.
    first.outcomes[0] = judgeTicket(first.numbers[0].data(), table[101]);
    ASSERT_EQ(first.outcomes[0].tier, 1);

    const std::string csv = backtestTicketsCsv(result);
    std::vector<std::string> lines;
    // Relies on a newline after each line, the last one included. Without it find would return
    // npos and end + 1 would wrap around to 0, starting again from the top.
    for (size_t start = 0, end = 0; start < csv.size(); start = end + 1) {
        end = csv.find('\n', start);
        lines.push_back(csv.substr(start, end - start));
    }
    ASSERT_EQ(lines.size(), 1u + 3 * 3 * 3); // header, then 3 rounds x 3 methods x 3 tickets
    EXPECT_EQ(lines[0], "round,method,no,n1,n2,n3,n4,n5,n6,matches,bonus,tier,prize");
    const auto& n = table[101].numbers;
    // The prize field is empty and not 0, because the amount of a first tier without winners is
    // unknown. The fields before it are 6 matches, no bonus and tier 1.
    EXPECT_EQ(lines[1], "102,stat,1," + std::to_string(n[0]) + "," + std::to_string(n[1]) + "," + std::to_string(n[2]) +
                            "," + std::to_string(n[3]) + "," + std::to_string(n[4]) + "," + std::to_string(n[5]) +
                            ",6,0,1,");
    EXPECT_EQ(lines[4].rfind("102,param,1,", 0), 0u);
    EXPECT_EQ(lines[7].rfind("102,random,1,", 0), 0u);
    EXPECT_EQ(lines[10].rfind("103,stat,1,", 0), 0u);
    // Recounting the file gives the summaries' matches and yen.
    for (const MethodSummary& m : result.methods) {
        int64_t matches = 0, won = 0;
        for (const std::string& line : lines) {
            // The commas on both sides make the code match only as a whole field, which also
            // passes over the header.
            if (line.find(',' + std::string(backtestMethodCode(m.method)) + ',') == std::string::npos)
                continue;
            std::vector<std::string> fields;
            // Runs until find gives npos, so an empty last field is still added. A line with an
            // unknown prize therefore has 13 fields like the others.
            for (size_t start = 0, end = 0; end != std::string::npos; start = end + 1) {
                end = line.find(',', start);
                fields.push_back(line.substr(start, end == std::string::npos ? end : end - start));
            }
            ASSERT_EQ(fields.size(), 13u);
            matches += std::stoll(fields[9]);
            won += fields[12].empty() ? 0 : std::stoll(fields[12]);
        }
        PrizeTally expected;
        int64_t expectedMatches = 0;
        for (const RoundTickets& round : m.rounds) {
            for (const TicketOutcome& o : round.outcomes) {
                expectedMatches += o.mainMatches;
                expected.add(o);
            }
        }
        EXPECT_EQ(matches, expectedMatches);
        // The unknown first tier counts as 0 yen when read from the file, so this also requires
        // that PrizeTally adds nothing for it.
        EXPECT_EQ(won, expected.won);
    }
}

} // namespace
} // namespace sorabito
