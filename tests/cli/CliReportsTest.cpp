/*
 * Checks the reporting commands of the command-line tool by recomputing their figures from the
 * same draw table that was written to the folder. Most tests build a table, run a command with
 * --json and compare the fields with counts made in plain loops here, so that an error in the
 * program's own calculation is not repeated in the expected value. The two helpers look a number
 * up in a draw and measure how long ago it last came up; the overdue and zone checks both rest on
 * them. Text output, settings files, empty folders and the bundled real database are covered as
 * well.
 */
#include "CliRunner.h"
#include "support/Sjis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <tuple>

namespace sorabito::test {
namespace {

// Looks only at the first six slots. The array has a further one that is not a main number, and
// the bonus is kept in a field of its own, so neither can count as a hit.
bool contains(const DrawRecord& d, int n) {
    return std::find(d.numbers.begin(), d.numbers.begin() + 6, n) != d.numbers.begin() + 6;
}

// Draws since n last came up, counted by hand from the newest draw backwards.
int gapOf(const DrawTable& table, int n) {
    // The size is cast to int because the loop has to reach -1 to stop; an unsigned index would
    // wrap round instead. A number in the newest draw gives 0, one last seen in the draw before it
    // gives 1.
    for (int i = static_cast<int>(table.size()) - 1; i >= 0; --i) {
        if (contains(table[i], n)) {
            return static_cast<int>(table.size()) - 1 - i;
        }
    }
    // A number that never came up gets the size of the table, for example 60 for 60 draws.
    return static_cast<int>(table.size());
}

TEST(CliReports, StatusAndDrawsDescribeTheFolder) {
    DrawTable table = pricedDrawTable(40, 7);
    // The draw file holds its text in Shift_JIS, while the JSON below is compared with UTF-8, so
    // the date also tests the conversion.
    table.back().date = sjis("2024/02/09(金)");
    CliFolder folder(table);
    writeBytes(folder.dir + "SorabitoL6_history.csv",
               "groupId,dateTime,round,mode,hotCold,oddEven,highLow,sum,tail,hotWindow,no,n1,n2,n3,n4,n5,n6\r\n"
               "20240101120000,2024/01/01 12:00,41,P,50,50,50,50,50,10,1,1,2,3,4,5,6\r\n"
               "20240101120000,2024/01/01 12:00,41,P,50,50,50,50,50,10,2,7,8,9,10,11,12\r\n");

    const auto status = folder.run({"status", "--json"});
    ASSERT_EQ(status.exitCode, 0) << status.err;
    // The whole object is compared, so an extra or a missing field fails as well. The two history
    // rows share one group id but count as two entries.
    const auto expected1 = nlohmann::json::parse(R"J({"draws":40,"firstRound":1,"lastRound":40,
        "lastDate":"2024/02/09(金)","targetRound":41,"historyEntries":2})J");
    EXPECT_EQ(status.json(), expected1);

    const auto draws = folder.run({"draws", "--json"}).json();
    ASSERT_EQ(draws.size(), 40u);
    // The JSON lists the draws oldest first, in table order, so the same index serves both sides.
    for (std::size_t i = 0; i < table.size(); ++i) {
        const DrawRecord& d = table[i];
        EXPECT_EQ(draws[i]["round"], d.round);
        // Cuts the record's arrays to what the output shows: six main numbers here, and five prize
        // tiers for the winners and prizes below.
        EXPECT_EQ(draws[i]["numbers"], std::vector<int32_t>(d.numbers.begin(), d.numbers.begin() + 6));
        EXPECT_EQ(draws[i]["bonus"], d.bonus[0]);
        EXPECT_EQ(draws[i]["tierWinners"], std::vector<int64_t>(d.tierWinners.begin(), d.tierWinners.begin() + 5));
        EXPECT_EQ(draws[i]["tierPrize"], std::vector<int64_t>(d.tierPrize.begin(), d.tierPrize.begin() + 5));
        EXPECT_EQ(draws[i]["carryOver"], d.carryOver);
        EXPECT_EQ(draws[i]["sales"], d.sales);
    }
    EXPECT_EQ(draws[39]["date"], "2024/02/09(金)");

    // The text lists newest first, as the draws page does.
    const auto text = folder.run({"draws"}).out;
    // Skips to the line after the dashes under the heading, which is the first row of data. Its
    // round is right-aligned in four columns.
    const auto firstRow = text.substr(text.find('\n', text.find("---")) + 1);
    EXPECT_EQ(firstRow.substr(0, 4), "  40");
    // The spaces belong to the search: they tie the match to the round column, so that 1 is not
    // found inside another number.
    EXPECT_LT(text.find("\n  39 "), text.find("\n   1 "));

    // --db reads another file; an empty folder starts with no draws, as the desktop program does.
    TempFolder empty;
    // Only the draws come from the other file. The history is still looked for in --dir, which is
    // empty, so its count is 0 although the first folder has two entries.
    const auto fromDb =
        runTool(empty, {"--dir", empty.folder(), "--db", folder.dir + "Loto6data_all.csv", "status", "--json"});
    EXPECT_EQ(fromDb.json()["draws"], 40);
    EXPECT_EQ(fromDb.json()["historyEntries"], 0);
    const auto none = runTool(empty, {"--dir", empty.folder(), "status", "--json"}).json();
    EXPECT_EQ(none["draws"], 0);
    // With no last round to count on from, the first prediction is for round 1.
    EXPECT_EQ(none["targetRound"], 1);
}

TEST(CliReports, FrequencyOverdueZonesAndPairsMatchCountsByHand) {
    const DrawTable table = pricedDrawTable(60, 7);
    const CliFolder folder(table);

    // Holds only numbers that came up at least once. The size check below therefore also says that
    // the command leaves out numbers that were never drawn.
    std::map<int, int> counts;
    for (const auto& d : table) {
        for (int k = 0; k < 6; ++k) {
            ++counts[d.numbers[k]];
        }
    }
    const auto frequency = folder.run({"frequency", "--json"}).json();
    ASSERT_EQ(frequency.size(), counts.size());
    for (std::size_t i = 0; i < frequency.size(); ++i) {
        const auto& e = frequency[i];
        const int n = e["number"];
        EXPECT_EQ(e["count"], counts[n]);
        // The rate is the share of draws containing the number, in percent: 15 of 60 draws is 25.
        EXPECT_DOUBLE_EQ(e["rate"].get<double>(), counts[n] * 100.0 / 60);
        // The rank is one more than the number of strictly higher counts, so ties share a rank and
        // the next one is skipped. Counts of 12, 10, 10 and 9 rank 1, 2, 2 and 4.
        int higher = 0;
        for (const auto& [other, c] : counts) {
            higher += c > counts[n] ? 1 : 0;
        }
        EXPECT_EQ(e["rank"], higher + 1);
        if (i > 0) {
            // Higher counts come first, and equal counts are ordered by rising number, so the
            // order is fully determined.
            EXPECT_TRUE(frequency[i - 1]["count"] > e["count"] ||
                        (frequency[i - 1]["count"] == e["count"] && frequency[i - 1]["number"] < e["number"]));
        }
    }

    const auto overdue = folder.run({"overdue", "--json"}).json();
    ASSERT_EQ(overdue.size(), 43u);
    // The divisor is 6/43, the chance that a given number is among the six drawn, and the value
    // under the root is 37/43, the chance that it is not. The result, about 6.65 draws, is the
    // standard deviation of the waiting time; its mean is 37/6, the 6.1666 used below.
    const double sigma = std::sqrt(0.8604651162790697) / 0.13953488372093023;
    for (const auto& e : overdue) {
        const int gap = gapOf(table, e["number"]);
        EXPECT_EQ(e["gap"], gap);
        const double z = (gap - 6.166666666666667) / sigma;
        EXPECT_NEAR(e["z"].get<double>(), z, 1e-12);
        // With these values a gap of 0 to 6 counts as recent, 7 to 12 as normal, 13 to 19 as
        // overdue and 20 or more as long overdue.
        const char* label = z >= 2 ? "★ 大きく出遅れ" : z >= 1 ? "出遅れ" : z >= 0 ? "ふつう" : "最近出た";
        EXPECT_EQ(e["label"], label);
    }

    const auto zones = folder.run({"zones", "--json"}).json();
    ASSERT_EQ(zones.size(), 9u);
    for (int k = 0; k < 9; ++k) {
        // Zones are five numbers wide, starting at 1, 6, 11 and so on. The ninth would reach 45
        // and is cut at 43, so it has only three.
        const int low = 5 * k + 1;
        const int high = k == 8 ? 43 : 5 * k + 5;
        // A zone has been blank for as long as its most recently drawn number, hence the smallest
        // gap. It starts at 60, the largest gap this table allows.
        int blank = 60;
        for (int n = low; n <= high; ++n) {
            blank = std::min(blank, gapOf(table, n));
        }
        EXPECT_EQ(zones[k]["low"], low);
        EXPECT_EQ(zones[k]["high"], high);
        EXPECT_EQ(zones[k]["blankDraws"], blank);
        // A blank of 1 or 2 draws has no label, so the empty string is an expected value here.
        EXPECT_EQ(zones[k]["state"], blank >= 3 ? "★ 空白" : blank == 0 ? "前回出た" : "");
    }

    // A window of 0 means all draws. 25 means the newest 25 of the 60, so counting starts at index
    // 35.
    for (const int window : {0, 25}) {
        const auto pairs = folder.run({"pairs", "--window", std::to_string(window), "--json"}).json();
        // 43 numbers form 43 * 42 / 2 = 903 pairs. All are listed, including those that never came
        // up together.
        ASSERT_EQ(pairs.size(), 903u);
        const int first = window == 0 ? 0 : 60 - window;
        std::set<std::pair<int, int>> seen;
        // Turns false at the first pair that is not above expectation. From then on, a pair that
        // is above it would be out of order and fails the check.
        bool above = true;
        for (const auto& p : pairs) {
            const int a = p["first"];
            const int b = p["second"];
            seen.insert({a, b});
            int together = 0;
            for (int i = first; i < 60; ++i) {
                together += contains(table[i], a) && contains(table[i], b) ? 1 : 0;
            }
            EXPECT_EQ(p["together"], together) << a << "-" << b;
            // The comparison is strict, so a pair exactly at its expected count is not above it.
            EXPECT_EQ(p["aboveExpected"], together > p["expected"].get<double>());
            // Holm's adjusted p is never below the pair's own, and a pair holds exactly when it is at most 5 %.
            EXPECT_GE(p["pHolm"].get<double>(), p["p"].get<double>());
            EXPECT_LE(p["pHolm"].get<double>(), 1.0);
            EXPECT_EQ(p["holdsAfterHolm"], p["pHolm"].get<double>() <= 0.05);
            // Pairs above expectation come first.
            EXPECT_TRUE(above || !p["aboveExpected"].get<bool>());
            above = p["aboveExpected"];
        }
        // As many distinct pairs as rows means that no row appears twice.
        EXPECT_EQ(seen.size(), 903u);
        // The text ends with the line the stats page shows under its pair list, counted from the same pairs.
        int marked = 0, held = 0;
        // Recounts the two totals of the text's closing lines from the JSON, so both forms of
        // output have to agree on the same pairs.
        for (const auto& p : pairs) {
            marked += p["chiSquare"].get<double>() >= 3.84 ? 1 : 0;
            held += p["holdsAfterHolm"].get<bool>() ? 1 : 0;
        }
        const std::string text = folder.run({"pairs", "--window", std::to_string(window)}).out;
        const std::string line = formatText("★ は 903 組中 %d 組 (偶然だけでも約 ", marked);
        // Searches from the end, because the line wanted is the one after the list. The doubled
        // percent sign in the format below prints as one.
        const size_t at = text.rfind(line);
        ASSERT_NE(at, std::string::npos) << text;
        EXPECT_TRUE(text.ends_with(formatText("Holm 法で 5 %% に補正すると %d 組。\n", held))) << text.substr(at);
    }
}

TEST(CliReports, ListsOfAnEmptyTableAreEmpty) {
    // Like the pages' lists: no draws, no rows (no band or number "drawn last time").
    TempFolder empty;
    // These commands treat no data as a valid, empty answer with exit code 0. The latest command,
    // tested further down, refuses the same kind of folder because it has no draw to show.
    for (const char* command : {"draws", "frequency", "overdue", "pairs", "zones", "history"}) {
        const auto result = runTool(empty, {"--dir", empty.folder(), command, "--json"});
        EXPECT_EQ(result.exitCode, 0) << command;
        EXPECT_EQ(result.json(), nlohmann::json::array()) << command;
    }
}

TEST(CliReports, ProfileAndScoreFollowTheCountWindowAndWeights) {
    const DrawTable table = pricedDrawTable(50, 7);
    const CliFolder folder(table);
    // A count of 30 takes the oldest 30 of the 50 draws, as the loops below do. The window of 5 is
    // then counted back from draw 30, not from the end of the table.
    const auto profile = folder.run({"profile", "--count", "30", "--window", "5", "--json"}).json();
    EXPECT_EQ(profile["drawCount"], 30);
    EXPECT_EQ(profile["hotWindow"], 5);
    // Indexed by how many of the six numbers are odd, 0 to 6, hence seven places.
    std::array<int, 7> odd{};
    int inRange = 0;
    for (int i = 0; i < 30; ++i) {
        int o = 0;
        int sum = 0;
        for (int k = 0; k < 6; ++k) {
            o += table[i].numbers[k] % 2;
            sum += table[i].numbers[k];
        }
        ++odd[o];
        // Both ends belong to the range, so sums of exactly 100 and 170 are counted.
        inRange += sum >= 100 && sum <= 170 ? 1 : 0;
    }
    EXPECT_EQ(profile["oddHistogram"], odd);
    EXPECT_EQ(profile["sumInRangeCount"], inRange);
    // The list is indexed by the number itself, so it has 44 places and the checks start at 1.
    ASSERT_EQ(profile["isHot"].size(), 44u);
    for (int n = 1; n <= 43; ++n) {
        bool hot = false;
        // Indexes 25 to 29 are the last five of the 30 draws. One appearance among them is enough
        // to make a number hot.
        for (int i = 25; i < 30; ++i) {
            hot = hot || contains(table[i], n);
        }
        EXPECT_EQ(profile["isHot"][n], hot) << n;
    }
    EXPECT_EQ(profile["sumHistogram"].size(), 25u);
    EXPECT_EQ(profile["recentTailCount"].size(), 10u);

    // Out of order in, sorted out; with only the hot theory weighted the total is 100 x its score.
    const auto score = folder
                           .run({"score", "--weights", "100,0,0,0,0", "--count", "30", "--window", "5", "40", "3", "17",
                                 "22", "8", "31", "--json"})
                           .json();
    EXPECT_EQ(score["numbers"], std::vector<int>({3, 8, 17, 22, 31, 40}));
    // 3, 17 and 31 are odd. In the next check 3, 8, 17 and 22 count as low, so 22 still belongs to
    // the lower part.
    EXPECT_EQ(score["oddCount"], 3);
    EXPECT_EQ(score["lowCount"], 4);
    EXPECT_EQ(score["sum"], 121);
    int hotCount = 0;
    // The score was asked for with the same count and window as the profile, so its hot numbers
    // must be exactly those that the profile marks.
    for (const int n : {3, 8, 17, 22, 31, 40}) {
        hotCount += profile["isHot"][n].get<bool>() ? 1 : 0;
    }
    EXPECT_EQ(score["hotCount"], hotCount);
    EXPECT_DOUBLE_EQ(score["total"].get<double>(), 100 * score["hotScore"].get<double>());
    // These fields belong to the statistical prediction. They are present in a theory score too,
    // but stay 0.
    for (const char* key : {"overdueCount", "pairCount", "zoneHits"}) {
        EXPECT_EQ(score[key], 0) << key;
    }

    // Default weights are all 50: the total is the plain mean of the five scores.
    const auto plain = folder.run({"score", "3", "8", "17", "22", "31", "40", "--json"}).json();
    // With equal weights the total is 100 times the sum divided by 5, which is 20 times the sum.
    // Scores adding up to 4 give 80.
    const double mean =
        (plain["hotScore"].get<double>() + plain["oddEvenScore"].get<double>() + plain["highLowScore"].get<double>() +
         plain["sumScore"].get<double>() + plain["tailScore"].get<double>()) *
        20;
    EXPECT_NEAR(plain["total"].get<double>(), mean, 1e-9);

    const auto weights = folder.run({"auto-weights", "--json"}).json();
    EXPECT_EQ(weights,
              nlohmann::json::parse(R"({"hotCold":50,"oddEven":50,"highLow":50,"sum":50,"tail":50,"hotWindow":10})"))
        << "fewer than 80 draws keep the defaults";
}

TEST(CliReports, CheckListsReadsTheOptionsOrTheSettings) {
    const CliFolder folder(pricedDrawTable(5, 7));
    // 2 stands in both lists. It stays included and is taken out of the excluded ones, with a
    // warning but no error. The field numbers say which list is meant: 1 for include, 2 for
    // exclude and 0 for none.
    const auto conflict = folder.run({"check-lists", "--include", "1 2", "--exclude", "2 3", "--json"}).json();
    const auto expected2 = nlohmann::json::parse(R"({"include":[1,2],"exclude":[3],"conflicts":[2],
        "warnings":["使わない数字: 02 は「必ず含める数字」にもあるので、含める側を優先します"],
        "error":"","errorField":0,"warningField":2})");
    EXPECT_EQ(conflict, expected2);

    // Commas separate numbers just as spaces do. Seven numbers are one more than a ticket holds,
    // which is an error and not a warning.
    const auto tooMany = folder.run({"check-lists", "--include", "1,2,3,4,5,6,7", "--json"}).json();
    EXPECT_EQ(tooMany["error"], "必ず含める数字は 6 個までです (いま 7 個書かれています)。");
    EXPECT_EQ(tooMany["errorField"], 1);

    // The stored lists follow the same reading rules as the options: full-width digits and the
    // Japanese comma are accepted, and the unreadable x only causes a warning about the exclude
    // list.
    writeBytes(folder.dir + "SorabitoL6.ini", "[Predict]\r\nInclude=５、６\r\nExclude=7 x\r\n");
    const auto fromSettings = folder.run({"check-lists", "--json"}).json();
    EXPECT_EQ(fromSettings["include"], std::vector<int>({5, 6}));
    EXPECT_EQ(fromSettings["exclude"], std::vector<int>({7}));
    EXPECT_EQ(fromSettings["warningField"], 2);
    // An empty option is still an option: it clears the stored include list, while the exclude
    // list goes on coming from the settings.
    const auto overridden = folder.run({"check-lists", "--include", "", "--json"}).json();
    EXPECT_EQ(overridden["include"], nlohmann::json::array());
    EXPECT_EQ(overridden["exclude"], std::vector<int>({7}));
}

TEST(CliReports, TrendTakesTheHotWindowAsThePredictPageSelectsIt) {
    const CliFolder folder(pricedDrawTable(30, 7));
    // Each row holds a settings line, extra options and the window expected in the headings.
    // Without a setting it is 10; stored values are kept between 5 and 20, so 3 becomes 5 and 30
    // becomes 20. An option wins over the setting.
    const std::vector<std::tuple<std::string, std::vector<std::string>, std::string>> cases = {
        {"", {}, "(直近10回)"},
        {"HotWindow=3", {}, "(直近5回)"},
        {"HotWindow=30", {}, "(直近20回)"},
        {"HotWindow=12", {}, "(直近12回)"},
        {"HotWindow=30", {"--window", "7"}, "(直近7回)"},
    };
    for (const auto& [setting, options, window] : cases) {
        // Overwrites the file for each case, so no setting is carried over from the one before.
        writeBytes(folder.dir + "SorabitoL6.ini", "[Predict]\r\n" + setting + "\r\n");
        std::vector<std::string> args{"trend", "--json"};
        args.insert(args.end(), options.begin(), options.end());
        const std::string text = folder.run(args).json()["text"];
        // Both sections must name the same window, since both are built on the recent draws.
        EXPECT_NE(text.find("■ ホット&コールド " + window + "\r\n"), std::string::npos) << setting << "\n" << text;
        EXPECT_NE(text.find("■ 末尾の偏り " + window + "\r\n"), std::string::npos) << setting;
    }
}

TEST(CliReports, LatestAndOfficialFilesShowOneDraw) {
    DrawTable table = pricedDrawTable(3, 7);
    // A reference into the table, so the changes must be made before the folder is created from it
    // below.
    DrawRecord& d = table.back();
    d.date = "2025/01/16";
    // The second tier has no winners, which must show as a dash and a "none" text instead of
    // zeros. The carry-over of 0 is different and is shown as an amount.
    d.tierWinners = {2, 0, 30, 400, 5000, 0};
    d.tierPrize = {600000000, 0, 300000, 7000, 1000, 0};
    d.carryOver = 0;
    const CliFolder folder(table);
    const auto latest = folder.run({"latest", "--json"}).json();
    EXPECT_EQ(latest["round"], 3);
    const auto expected3 = nlohmann::json::parse(R"J([
        {"label":"1等 (本数字 6 個)","count":"2口","amount":"600,000,000円"},
        {"label":"2等 (5 個+ボーナス)","count":"-","amount":"該当なし"},
        {"label":"3等 (5 個)","count":"30口","amount":"300,000円"},
        {"label":"4等 (4 個)","count":"400口","amount":"7,000円"},
        {"label":"5等 (3 個)","count":"5,000口","amount":"1,000円"},
        {"label":"キャリーオーバー (次回へ)","count":"","amount":"0円"}])J");
    EXPECT_EQ(latest["tiers"], expected3);
    // The stored date has no weekday, so the one in the text must be worked out from the date. 16
    // January 2025 is a Thursday.
    EXPECT_NE(folder.run({"latest"}).out.find("抽せん日 2025/01/16(木)"), std::string::npos);

    TempFolder empty;
    const auto none = runTool(empty, {"--dir", empty.folder(), "latest"});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_EQ(none.err, "当せんデータがありません。\n「データ取り込み」でデータを取得してください。\n");

    // A single-round file in Shift_JIS with the year in the Japanese era. Reiwa 7 is 2018 + 7 =
    // 2025, which gives the date expected below.
    const std::string round = sjis("第1960回,ロト６,令和7年1月16日\r\n"
                                   "本数字,03,11,19,24,36,42,ボーナス数字,07\r\n"
                                   "1等,2口,600000000円\r\n2等,10口,10000000円\r\n3等,200口,300000円\r\n"
                                   "4等,9000口,7000円\r\n5等,150000口,1000円\r\n"
                                   "キャリーオーバー,123456円\r\n販売実績額,2000000000円\r\n");
    writeBytes(folder.dir + "round.csv", round);
    const auto parsed = folder.run({"parse-round", folder.dir + "round.csv", "--json"});
    ASSERT_EQ(parsed.exitCode, 0) << parsed.err;
    const auto expected4 = nlohmann::json::parse(R"({"ok":true,"record":{"round":1960,"date":"2025/01/16",
        "numbers":[3,11,19,24,36,42],"bonus":7,"tierWinners":[2,10,200,9000,150000],
        "tierPrize":[600000000,10000000,300000,7000,1000],"carryOver":123456,"sales":2000000000}})");
    EXPECT_EQ(parsed.json(), expected4);

    // Without a 5等 winner count the file is not usable yet.
    writeBytes(folder.dir + "early.csv", round.substr(0, round.find(sjis("5等"))));
    // The file is cut just before the 5等 line, so everything ahead of it is still well formed. The
    // JSON is printed even though the exit code is 1, and the reason goes to standard error.
    const auto early = folder.run({"parse-round", folder.dir + "early.csv", "--json"});
    EXPECT_EQ(early.exitCode, 1);
    EXPECT_EQ(early.json()["ok"], false);
    EXPECT_FALSE(early.err.empty());

    // The rounds are out of order and the highest stands in the middle, so taking the first or the
    // last row would give a wrong answer.
    writeBytes(folder.dir + "index.csv", sjis("回別,抽せん日\r\n第1958回,x\r\n第1960回,x\r\n第1959回,x\r\n"));
    EXPECT_EQ(folder.run({"parse-index", folder.dir + "index.csv", "--json"}).json(),
              nlohmann::json::parse(R"({"latestRound":1960})"));
}

TEST(CliReports, RealDatabaseIsReadWhole) {
    TempFolder work;
    // Works on a copy, so the test data folder is only read.
    std::filesystem::copy_file(std::string(SORABITO_REAL_DATA_DIR) + "/Loto6data_all.csv",
                               work.folder() + "Loto6data_all.csv");
    const auto status = runTool(work, {"--dir", work.folder(), "status", "--json"}).json();
    EXPECT_EQ(status["firstRound"], 1);
    // No fixed count is used, so the data file may grow. With the first round at 1, a number of
    // draws equal to the last round means that no round was lost in reading.
    EXPECT_EQ(status["draws"].get<int>(), status["lastRound"].get<int>());
    EXPECT_EQ(status["targetRound"].get<int>(), status["lastRound"].get<int>() + 1);
    const auto frequency = runTool(work, {"--dir", work.folder(), "frequency", "--json"}).json();
    int total = 0;
    for (const auto& e : frequency) {
        total += e["count"].get<int>();
    }
    // Every draw adds exactly six to the counts, so a dropped number or a bonus counted by mistake
    // would break the sum.
    EXPECT_EQ(total, 6 * status["draws"].get<int>());
    const auto trend = runTool(work, {"--dir", work.folder(), "trend", "--json"}).json();
    // Position 0 makes this a check that the text begins with the range of rounds, which has to
    // cover the whole file.
    EXPECT_EQ(trend["text"].get<std::string>().rfind(
                  "集計: 第1回〜第" + std::to_string(status["lastRound"].get<int>()) + "回", 0),
              0u);
}

} // namespace
} // namespace sorabito::test
