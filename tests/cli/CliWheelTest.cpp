/*
 * Tests the wheel and coverage commands through the executable. A wheel is a set of tickets over
 * chosen numbers with a guarantee "t/p": whichever p of the chosen numbers are drawn, some ticket
 * holds at least t of them. The tests read the tool's JSON, recompute the guarantee with
 * holdsGuarantee rather than rely on the "proven" flag, and compare counts and chances with values
 * worked out by hand. Others cover refused input, the history written by --record, and ticket
 * files checked with --check.
 */
#include "CliRunner.h"
#include "support/RealHistory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace sorabito::test {
namespace {

using nlohmann::json;

// Every p of the chosen numbers has a ticket holding t of them.
bool holdsGuarantee(const std::vector<int>& chosen, const json& tickets, int t, int p) {
    // The subset being built, shared by all levels of the recursion. With p larger than the chosen
    // set no subset is ever completed and the result stays true, so callers must pass a p that
    // fits.
    std::vector<int> pick;
    bool all = true;
    // A lambda cannot name itself, so it receives itself as the first argument.
    auto recurse = [&](auto&& self, size_t from) -> void {
        if (static_cast<int>(pick.size()) == p) {
            bool held = false;
            for (const auto& ticket : tickets) {
                int shared = 0;
                for (int n : ticket)
                    shared += std::count(pick.begin(), pick.end(), n) ? 1 : 0;
                // One ticket with t or more shared numbers is enough for this subset. With no
                // tickets held stays false and the guarantee fails.
                held = held || shared >= t;
            }
            all = all && held;
            return;
        }
        // Going on from i + 1 keeps the positions ascending, so each subset comes up once: nine
        // numbers taken four at a time give 126 subsets, not their 3,024 orderings.
        for (size_t i = from; i < chosen.size(); ++i) {
            pick.push_back(chosen[i]);
            self(self, i + 1);
            // Takes the number back out before the next one is tried in its place.
            pick.pop_back();
        }
    };
    recurse(recurse, 0);
    return all;
}

TEST(CliWheel, MakesAProvenWheelAndSaysWhatItDoes) {
    CliFolder folder(pricedDrawTable(30));
    const auto result = folder.run({"wheel", "--numbers", "3,7,11,19,24,28,33,38,42", "--guarantee", "3/4", "--json"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const json doc = result.json();
    for (const char* key :
         {"mode",          "modeName",   "numbers",        "match",          "drawn",           "budget",
          "tickets",       "cost",       "proven",         "subsetsChecked", "subsets",         "coveredSubsets",
          "method",        "lowerBound", "placedByPayout", "plainPayoutSum", "placedPayoutSum", "figures",
          "guaranteeText", "costText",   "caution",        "setLine"})
        EXPECT_TRUE(doc.contains(key)) << key;
    EXPECT_EQ(doc["mode"], "W");
    EXPECT_EQ(doc["modeName"], "口数配分");
    EXPECT_TRUE(doc["proven"].get<bool>());
    EXPECT_EQ(doc["subsetsChecked"], 126); // C(9,4)
    // 200 for each ticket, whatever number of tickets the tool settled on.
    EXPECT_EQ(doc["cost"], doc["tickets"].size() * 200);
    // Checks the printed tickets themselves, independently of the tool's own proof.
    EXPECT_TRUE(holdsGuarantee({3, 7, 11, 19, 24, 28, 33, 38, 42}, doc["tickets"], 3, 4));
    for (const char* key : {"outcomes", "set", "random", "hitOutcomes", "worstHit", "bestHit"})
        EXPECT_TRUE(doc["figures"].contains(key)) << key;
    // C(43,6) = 6,096,454 ways to draw six of 43 numbers, times the 37 numbers left over, gives
    // 225,568,798 outcomes.
    EXPECT_EQ(doc["figures"]["outcomes"], 6096454ull * 37);
    EXPECT_EQ(doc["figures"]["set"]["atLeastOneTier"].size(), 5u);
    EXPECT_FALSE(folder.run({"wheel", "--numbers", "3,7,11,19,24,28,33,38,42", "--guarantee", "3/4"}).out.empty());
    // Neither run had --record, so no history file may appear.
    EXPECT_FALSE(std::filesystem::exists(folder.files().history));
}

TEST(CliWheel, PlacesTheNumbersForTheExpectedPayoutOnRealDraws) {
    // The real history: the popularity model needs real winner counts. The placement moves numbers between
    // positions only, so the guarantee holds all the same.
    CliFolder folder(testing::realHistory());
    // The same numbers as in the argument text below; the two must be changed together, or the
    // guarantee is checked for the wrong set.
    const std::vector<int> chosen{2, 9, 15, 21, 26, 31, 37, 40, 43};
    const auto result = folder.run({"wheel", "--numbers", "2,9,15,21,26,31,37,40,43", "--guarantee", "3/4", "--json"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const json doc = result.json();
    EXPECT_TRUE(doc["placedByPayout"].get<bool>());
    // Equality is allowed, since the plain order may already be the best one found. The check for
    // a sum above zero rules out passing with 0 against 0.
    EXPECT_GE(doc["placedPayoutSum"].get<double>(), doc["plainPayoutSum"].get<double>());
    EXPECT_GT(doc["plainPayoutSum"].get<double>(), 0.0);
    EXPECT_TRUE(holdsGuarantee(chosen, doc["tickets"], 3, 4));
    // Every ticket is valued with the same tier amounts: by linearity the set's expected total is that of as many
    // random tickets, whatever their overlap.
    const double expected = doc["figures"]["set"]["expectedTotal"].get<double>();
    // The tolerance below is relative, one part in 10^9, so it needs an expected total above zero.
    EXPECT_GT(expected, 0.0);
    EXPECT_NEAR(expected, doc["figures"]["random"]["expectedTotal"].get<double>(), 1e-9 * expected);
}

TEST(CliWheel, RefusesBadInputAndRecordsNothing) {
    CliFolder folder(pricedDrawTable(30));
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Each entry breaks one rule: six numbers where seven are needed, 44 beyond 43, a 6 given
    // twice, 4 matches out of 3 drawn, a match count below 3, ticket counts on both sides of 1 to
    // 10,000, and a guarantee without its slash.
    const std::vector<Case> cases = {
        {{"--numbers", "1,2,3,4,5,6", "--guarantee", "3/3"}, "数字は 7〜30 個選んでください"},
        {{"--numbers", "1,2,3,4,5,6,44", "--guarantee", "3/3"}, "数字は 1〜43 の整数で選んでください"},
        {{"--numbers", "1,2,3,4,5,6,6", "--guarantee", "3/3"}, "同じ数字が 2 回選ばれています"},
        {{"--numbers", "1,2,3,4,5,6,7", "--guarantee", "4/3"}, "一致数 4 は"},
        {{"--numbers", "1,2,3,4,5,6,7", "--guarantee", "2/3"}, "3〜6 で指定してください"},
        {{"--numbers", "1,2,3,4,5,6,7", "--guarantee", "3/4", "--tickets", "0"}, "口数は 1〜10,000 口"},
        {{"--numbers", "1,2,3,4,5,6,7", "--guarantee", "3/4", "--tickets", "10001"}, "口数は 1〜10,000 口"},
        {{"--numbers", "1,2,3,4,5,6,7", "--guarantee", "34"}, "一致数/出る数"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"wheel"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // Every case asks for recording, so the missing history file at the end shows that a
        // refused run writes nothing.
        args.push_back("--record");
        const auto result = folder.run(args);
        // These values are refused with 1, not with the 2 that CliUsage expects for malformed
        // command lines.
        EXPECT_EQ(result.exitCode, 1) << c.message;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_TRUE(result.out.empty());
    }
    EXPECT_FALSE(std::filesystem::exists(folder.files().history));
}

TEST(CliWheel, RecordsTheRunAsAWheel) {
    CliFolder folder(pricedDrawTable(30));
    const auto result =
        folder.run({"wheel", "--numbers", "1,5,9,14,22,30,41", "--guarantee", "3/3", "--record", "--json"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(result.json()["recorded"].get<bool>());
    const auto history = folder.run({"history", "--json"});
    ASSERT_EQ(history.exitCode, 0) << history.err;
    const json rows = history.json();
    // The history holds one row per ticket, not one per run. The folder starts without a history,
    // so the rows can only come from this run.
    ASSERT_EQ(rows.size(), result.json()["tickets"].size());
    for (const auto& row : rows)
        EXPECT_EQ(row["mode"], "W");
}

TEST(CliWheel, CheckProvesOrNamesTheFirstUncoveredSubset) {
    CliFolder folder(pricedDrawTable(30));
    const std::string numbers = "2,6,13,21,27,34,40";
    const std::string path = folder.work.file("tickets.txt");
    // Each call replaces the file, and the stream closes when the lambda ends, so the lines are on
    // disk before the tool is started. The first ticket is separated by blanks and the others by
    // commas, so both forms get read.
    auto write = [&](const std::vector<std::string>& lines) {
        std::ofstream out(path);
        for (const auto& line : lines)
            out << line << '\n';
    };
    // Leaving out one number each, four tickets cover every triple of seven; three leave {13, 27, 40} uncovered
    // (the numbers the three tickets leave out).
    write({"2 6 13 21 27 34", "2,6,13,21,34,40", "2,6,21,27,34,40", "6,13,21,27,34,40"});
    const auto proven = folder.run({"wheel", "--check", path, "--numbers", numbers, "--guarantee", "3/3", "--json"});
    ASSERT_EQ(proven.exitCode, 0) << proven.err;
    EXPECT_TRUE(proven.json()["proven"].get<bool>());
    // All C(7,3) = 35 triples of the seven numbers.
    EXPECT_EQ(proven.json()["subsetsChecked"], 35);

    write({"2 6 13 21 27 34", "2,6,13,21,34,40", "2,6,21,27,34,40"});
    const auto refuted = folder.run({"wheel", "--check", path, "--numbers", numbers, "--guarantee", "3/3", "--json"});
    // A refuted guarantee ends with 1 but still prints its JSON, so the result is read even though
    // the run failed.
    EXPECT_EQ(refuted.exitCode, 1);
    EXPECT_FALSE(refuted.json()["proven"].get<bool>());
    // A triple is uncovered only if it contains a number missing from each ticket. The tickets
    // lack 40, 27 and 13 in turn, so this is the sole uncovered triple and the search order cannot
    // change the answer.
    EXPECT_EQ(refuted.json()["firstUncovered"], json::parse("[13,27,40]"));
    EXPECT_NE(refuted.err.find("13 27 40"), std::string::npos) << refuted.err;
}

TEST(CliWheel, CoverageOfAnySet) {
    CliFolder folder(pricedDrawTable(30));
    const std::string path = folder.work.file("one.txt");
    {
        std::ofstream out(path);
        out << "1,2,3,4,5,6\n";
    }
    const auto result = folder.run({"coverage", "--json", path});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const json doc = result.json();
    for (const char* key : {"ticketCount", "cost", "tierAmounts", "amountsFromModel", "figures", "setLine"})
        EXPECT_TRUE(doc.contains(key)) << key;
    // One ticket: the chance of any prize is the hypergeometric sum, 1 in about 39.
    const double any = (1.0 + 6.0 * 37 + 15.0 * 666 + 20.0 * 7770) / 6096454.0;
    // The terms count draws sharing six, five, four and three numbers with the ticket: 1 + 222 +
    // 9,990 + 155,400 = 165,613 of 6,096,454.
    EXPECT_NEAR(doc["figures"]["set"]["atLeastOneAny"].get<double>(), any, 1e-15);
    // A single random ticket has the same chance as any given one, so both figures must agree
    // here.
    EXPECT_NEAR(doc["figures"]["random"]["atLeastOneAny"].get<double>(), any, 1e-15);
    EXPECT_EQ(doc["ticketCount"], 1);

    const auto missing = folder.run({"coverage", folder.work.file("none.txt")});
    EXPECT_EQ(missing.exitCode, 1);
}

} // namespace
} // namespace sorabito::test
