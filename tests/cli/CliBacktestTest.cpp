/*
 * Runs the backtest command on generated draw tables and checks its JSON, its text report, its
 * ticket file and its exit codes. A run replays past rounds, buys the same number of tickets per
 * round for each chosen method, and sets the results beside a random control. Rounds need 100
 * earlier draws, which fixes the first round that can be tested. The seed is fixed wherever two
 * outputs are compared, because they must then match exactly.
 */
#include "CliRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace sorabito::test {
namespace {

TEST(CliBacktest, JsonHoldsEveryMethodBesideTheRandomControl) {
    const CliFolder folder(pricedDrawTable(130, 7));
    const auto run = folder.run({"backtest", "--from", "125", "--to", "130", "--tickets", "2", "--seed", "3",
                                 "--weights", "10,20,30,40,50", "--stat-weights", "60,40,30", "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto doc = run.json();
    EXPECT_EQ(doc["seed"], 3);
    EXPECT_EQ(doc["from"], 125);
    EXPECT_EQ(doc["to"], 130);
    // Both ends count: 125 to 130 is 6 rounds, and 2 tickets in each make the 12 tickets per
    // method checked below.
    EXPECT_EQ(doc["rounds"], 6);
    EXPECT_EQ(doc["ticketsPerRound"], 2);
    // Each of a ticket's 6 numbers is among the 6 drawn out of 43 with a chance of 6/43, so the
    // mean is 6 x 6/43, about 0.84.
    EXPECT_NEAR(doc["randomMeanMatches"].get<double>(), 36.0 / 43.0, 1e-12);
    const std::vector<double> odds = doc["tierOdds"];
    ASSERT_EQ(odds.size(), 5u);
    // Odds are given as "one in N". The top tier is the number of ways to choose 6 of 43. The
    // lowest needs exactly 3 matches: 20 x 7770 = 155400 ways, and 6096454 / 155400 is about
    // 39.23.
    EXPECT_DOUBLE_EQ(odds[0], 6096454.0);
    EXPECT_NEAR(odds[4], 39.2, 0.05);

    ASSERT_EQ(doc["methods"].size(), 4u);
    // The report keeps this order, with the random control last; the lookup of methods[3] further
    // down relies on it.
    const std::vector<std::string> order{"param", "auto", "stat", "random"};
    for (size_t i = 0; i < order.size(); ++i) {
        const auto& m = doc["methods"][i];
        SCOPED_TRACE(order[i]);
        EXPECT_EQ(m["method"], order[i]);
        EXPECT_EQ(m["tickets"], 12);
        // 12 tickets at 200 yen each.
        EXPECT_EQ(m["cost"], 2400);
        EXPECT_DOUBLE_EQ(m["returnRate"].get<double>(), m["won"].get<double>() / 2400.0);
        EXPECT_EQ(m["tierHits"].size(), 5u);
        EXPECT_TRUE(m.contains("unknownAmountHits"));
        const std::vector<double> ci = m["ci95"];
        ASSERT_EQ(ci.size(), 2u);
        EXPECT_LE(ci[0], m["meanMatches"].get<double>());
        EXPECT_GE(ci[1], m["meanMatches"].get<double>());
        const std::vector<double> range = m["randomReturnRange"];
        ASSERT_EQ(range.size(), 2u);
        EXPECT_LE(range[0], range[1]);
        EXPECT_FALSE(m.contains("pValueVsRandom"));
        // The control is what the others are measured against, so it has no p-value or verdict of
        // its own.
        EXPECT_EQ(m.contains("pValue"), order[i] != "random");
        EXPECT_EQ(m.contains("pValueAdjusted"), order[i] != "random");
        EXPECT_EQ(m.contains("verdict"), order[i] != "random");
        if (m.contains("pValue")) {
            // Holm over three methods: at least the raw value, at most three times it.
            const double p = m["pValue"].get<double>();
            const double adjusted = m["pValueAdjusted"].get<double>();
            EXPECT_GE(adjusted, p);
            // The adjusted value is also capped at 1, and the small margin allows for
            // floating-point rounding.
            EXPECT_LE(adjusted, std::min(1.0, 3 * p) + 1e-12);
            const std::string verdict = m["verdict"];
            EXPECT_NE(verdict.find("補正後 p"), std::string::npos) << verdict;
            EXPECT_EQ(verdict.find("新しい証拠"), std::string::npos) << "said once, in the notice: " << verdict;
        }
    }
    EXPECT_GT(doc["randomExpectedReturn"].get<double>(), 0.0);
    const std::vector<double> range = doc["randomReturnRange"];
    ASSERT_EQ(range.size(), 2u);
    EXPECT_LE(range[0], doc["randomExpectedReturn"].get<double>());
    // The range at the top level and the one in the control's own entry are the same figures and
    // must not drift apart.
    EXPECT_EQ(range, doc["methods"][3]["randomReturnRange"].get<std::vector<double>>());
    EXPECT_NE(doc["independenceNotice"].get<std::string>().find("確率を変えられません"), std::string::npos);
    EXPECT_NE(doc["statisticsNotice"].get<std::string>().find("抽せん 1 回を単位"), std::string::npos);
    EXPECT_NE(
        doc["statisticsNotice"].get<std::string>().find("乱数の種を変えて検証し直しても、新しい証拠にはなりません"),
        std::string::npos);

    const auto again = folder.run({"backtest", "--from", "125", "--to", "130", "--tickets", "2", "--seed", "3",
                                   "--weights", "10,20,30,40,50", "--stat-weights", "60,40,30", "--json"});
    // The whole output is compared as text, so even a change in key order or number formatting
    // between equal runs would fail.
    EXPECT_EQ(again.out, run.out);
}

TEST(CliBacktest, MethodsOptionAndTextReport) {
    const CliFolder folder(pricedDrawTable(110, 7));
    const auto one = folder.run({"backtest", "--methods", "stat", "--seed", "1", "--json"});
    ASSERT_EQ(one.exitCode, 0) << one.err;
    const auto doc = one.json();
    EXPECT_EQ(doc["from"], 101); // the first round with 100 draws before it
    EXPECT_EQ(doc["rounds"], 10);
    // The control is added although only stat was asked for.
    ASSERT_EQ(doc["methods"].size(), 2u);
    EXPECT_EQ(doc["methods"][0]["method"], "stat");
    EXPECT_EQ(doc["methods"][1]["method"], "random");

    const auto text = folder.run({"backtest", "--methods", "param,stat", "--from", "108", "--seed", "1"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    // Without --to the run goes on to the latest draw, so 108 to 110 gives 3 rounds.
    EXPECT_NE(text.out.find("第 108 回〜第 110 回の 3 回分"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("統計予想: "), std::string::npos);
    EXPECT_NE(text.out.find("ランダム (比較用)"), std::string::npos);
    EXPECT_NE(text.out.find("どの予想方法も当せんの確率を変えられません"), std::string::npos);
    // The auto method was not selected, so its label must not appear.
    EXPECT_EQ(text.out.find("おまかせ予想"), std::string::npos);
    EXPECT_NE(text.out.find("うち金額不明"), std::string::npos);
    EXPECT_NE(text.out.find("補正後 p値"), std::string::npos);
    EXPECT_NE(text.out.find("ランダムに同じ口数を買ったときの回収率は期待値 "), std::string::npos);
    EXPECT_NE(text.out.find("分け合う"), std::string::npos);
    // Said once under the two verdicts, not in each.
    const size_t seedNote = text.out.find("新しい証拠にはなりません");
    ASSERT_NE(seedNote, std::string::npos);
    // Searching from one past the first hit finds only a second occurrence, which must not exist.
    EXPECT_EQ(text.out.find("新しい証拠にはなりません", seedNote + 1), std::string::npos);
}

TEST(CliBacktest, TicketsOutListsEveryTicketAndThreadsDoNotChangeTheResult) {
    const CliFolder folder(pricedDrawTable(110, 7));
    const TempFolder elsewhere; // outputs never go into the data folder
    const std::string csv = elsewhere.file("tickets.csv");
    const auto one = folder.run({"backtest", "--from", "106", "--tickets", "3", "--seed", "9", "--threads", "1",
                                 "--tickets-out", csv, "--json"});
    ASSERT_EQ(one.exitCode, 0) << one.err;
    // Besides the thread count, this run differs in writing no ticket file, so equal output also
    // shows that --tickets-out leaves the JSON alone.
    const auto two =
        folder.run({"backtest", "--from", "106", "--tickets", "3", "--seed", "9", "--threads", "2", "--json"});
    EXPECT_EQ(one.out, two.out);
    std::ifstream in(csv);
    std::string line;
    std::vector<std::string> lines;
    while (std::getline(in, line))
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 1u + 5 * 4 * 3); // header, 5 rounds x 4 methods x 3 tickets
    EXPECT_EQ(lines[0], "round,method,no,n1,n2,n3,n4,n5,n6,matches,bonus,tier,prize");
    // rfind with position 0 can match only at the start of the line, so this is a prefix test. The
    // first and last rows together show the order: by round, then method, then ticket number.
    EXPECT_EQ(lines[1].rfind("106,param,1,", 0), 0u);
    EXPECT_EQ(lines.back().rfind("110,random,3,", 0), 0u);
    // The matches in the file add up to the figures.
    const auto doc = one.json();
    for (const auto& m : doc["methods"]) {
        int64_t matches = 0;
        const std::string code = m["method"];
        // The header line goes through the same loop but adds nothing, since its second field is
        // "method" and matches no method code.
        for (const std::string& l : lines) {
            std::vector<std::string> fields;
            std::stringstream row(l);
            for (std::string field; std::getline(row, field, ',');)
                fields.push_back(field);
            // The size check comes first because fields 1 and 9 are read after it; field 9 is the
            // matches column.
            if (fields.size() >= 10 && fields[1] == code)
                matches += std::stoll(fields[9]);
        }
        // Each method has 5 rounds x 3 tickets = 15 tickets, so the sum divided by 15 must give
        // the reported mean.
        EXPECT_NEAR(static_cast<double>(matches) / 15.0, m["meanMatches"].get<double>(), 1e-12) << code;
    }
    // The parent folder does not exist, so the file cannot be opened and the run fails with 1. A
    // thread count of 0 is a bad argument and gives 2.
    const auto bad = folder.run({"backtest", "--seed", "1", "--tickets-out", elsewhere.folder() + "no/such/dir/t.csv"});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.err.find("書き込めませんでした"), std::string::npos) << bad.err;
    EXPECT_EQ(folder.run({"backtest", "--threads", "0"}).exitCode, 2);
}

TEST(CliBacktest, FaultsAndRefusals) {
    const CliFolder folder(pricedDrawTable(110, 7));
    // Option values that are malformed or outside their fixed range exit with 2. Round 200 is a
    // valid number that the 110 stored draws do not reach, so it exits with 1, as do weights that
    // are all 0. The name random is refused because the control is not a method to choose.
    const struct {
        std::vector<std::string> args;
        int exitCode;
        const char* message;
    } cases[] = {
        {{"backtest", "--methods", "param,wheel"}, 2, "--methods は param・auto・stat"},
        {{"backtest", "--methods", "random"}, 2, "--methods は param・auto・stat"},
        {{"backtest", "--tickets", "21"}, 2, "--tickets には 1〜20"},
        {{"backtest", "--from", "0"}, 2, "--from には"},
        {{"backtest", "--from", "200"}, 1, "検証できるのは第 101 回から第 110 回まで"},
        {{"backtest", "--weights", "0,0,0,0,0", "--methods", "param"}, 1, "理論の重視度がすべて 0"},
    };
    for (const auto& c : cases) {
        const auto run = folder.run(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args.back();
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    // With 100 draws no round has 100 others before it; the 101st draw is the first that can be
    // tested.
    const CliFolder small(pricedDrawTable(100, 7));
    const auto tooFew = small.run({"backtest"});
    EXPECT_EQ(tooFew.exitCode, 1);
    EXPECT_NE(tooFew.err.find("101 回分以上必要です (現在 100 回分)"), std::string::npos) << tooFew.err;
}

} // namespace
} // namespace sorabito::test
