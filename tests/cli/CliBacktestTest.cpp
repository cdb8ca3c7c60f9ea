#include "CliRunner.h"

#include <gtest/gtest.h>

namespace sorabito::test {
namespace {

TEST(CliBacktest, JsonHoldsEveryMethodBesideTheRandomControl) {
    const CliFolder folder(generatedTable(130));
    const auto run = folder.run({"backtest", "--from", "125", "--to", "130", "--tickets", "2", "--seed", "3",
                                 "--weights", "10,20,30,40,50", "--stat-weights", "60,40,30", "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto doc = run.json();
    EXPECT_EQ(doc["seed"], 3);
    EXPECT_EQ(doc["from"], 125);
    EXPECT_EQ(doc["to"], 130);
    EXPECT_EQ(doc["rounds"], 6);
    EXPECT_EQ(doc["ticketsPerRound"], 2);
    EXPECT_NEAR(doc["randomMeanMatches"].get<double>(), 36.0 / 43.0, 1e-12);
    const std::vector<double> odds = doc["tierOdds"];
    ASSERT_EQ(odds.size(), 5u);
    EXPECT_DOUBLE_EQ(odds[0], 6096454.0);
    EXPECT_NEAR(odds[4], 39.2, 0.05);

    ASSERT_EQ(doc["methods"].size(), 4u);
    const std::vector<std::string> order{"param", "auto", "stat", "random"};
    for (size_t i = 0; i < order.size(); ++i) {
        const auto& m = doc["methods"][i];
        SCOPED_TRACE(order[i]);
        EXPECT_EQ(m["method"], order[i]);
        EXPECT_EQ(m["tickets"], 12);
        EXPECT_EQ(m["cost"], 2400);
        EXPECT_DOUBLE_EQ(m["returnRate"].get<double>(), m["won"].get<double>() / 2400.0);
        EXPECT_EQ(m["tierHits"].size(), 5u);
        EXPECT_TRUE(m.contains("unknownAmountHits"));
        const std::vector<double> ci = m["ci95"];
        ASSERT_EQ(ci.size(), 2u);
        EXPECT_LE(ci[0], m["meanMatches"].get<double>());
        EXPECT_GE(ci[1], m["meanMatches"].get<double>());
        EXPECT_EQ(m.contains("pValueVsRandom"), order[i] != "random");
    }

    const auto again = folder.run({"backtest", "--from", "125", "--to", "130", "--tickets", "2", "--seed", "3",
                                   "--weights", "10,20,30,40,50", "--stat-weights", "60,40,30", "--json"});
    EXPECT_EQ(again.out, run.out);
}

TEST(CliBacktest, MethodsOptionAndTextReport) {
    const CliFolder folder(generatedTable(110));
    const auto one = folder.run({"backtest", "--methods", "stat", "--seed", "1", "--json"});
    ASSERT_EQ(one.exitCode, 0) << one.err;
    const auto doc = one.json();
    EXPECT_EQ(doc["from"], 101); // the first round with 100 draws before it
    EXPECT_EQ(doc["rounds"], 10);
    ASSERT_EQ(doc["methods"].size(), 2u);
    EXPECT_EQ(doc["methods"][0]["method"], "stat");
    EXPECT_EQ(doc["methods"][1]["method"], "random");

    const auto text = folder.run({"backtest", "--methods", "param,stat", "--from", "108", "--seed", "1"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_NE(text.out.find("第 108 回〜第 110 回の 3 回分"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("統計予想: "), std::string::npos);
    EXPECT_NE(text.out.find("ランダム (比較用)"), std::string::npos);
    EXPECT_NE(text.out.find("どの予想方法も当せんの確率を変えられません"), std::string::npos);
    EXPECT_EQ(text.out.find("おまかせ予想"), std::string::npos);
}

TEST(CliBacktest, FaultsAndRefusals) {
    const CliFolder folder(generatedTable(110));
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
    const CliFolder small(generatedTable(100));
    const auto tooFew = small.run({"backtest"});
    EXPECT_EQ(tooFew.exitCode, 1);
    EXPECT_NE(tooFew.err.find("101 回分以上必要です (現在 100 回分)"), std::string::npos) << tooFew.err;
}

} // namespace
} // namespace sorabito::test
