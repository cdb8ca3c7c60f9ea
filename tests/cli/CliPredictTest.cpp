/*
 * Drives the predict command of the command-line tool in temporary folders and checks its exit
 * code, its JSON or text on standard output and its messages on standard error. A typical test
 * builds a folder from a generated draw table, puts a settings or history file beside it if the
 * case needs one, runs the tool and compares the result with values worked out here. The history
 * file is the state that separate runs share: a run with --record adds its tickets, and the
 * history and status commands read them back. One test also writes to that file through
 * HistoryStore in this process while several tool processes record into it.
 */
#include "CliRunner.h"
#include "history/HistoryFile.h"
#include "service/HistoryStore.h"
#include "support/FileSizeLimit.h"

#include <gtest/gtest.h>
#include <map>

#include <set>

namespace sorabito::test {
namespace {

// The conversion throws if an element is not a number, so a malformed ticket fails the test
// instead of reading as zeros.
std::vector<int> numbersOf(const nlohmann::json& ticket) {
    return ticket["numbers"].get<std::vector<int>>();
}

bool has(const std::vector<int>& numbers, int n) {
    return std::find(numbers.begin(), numbers.end(), n) != numbers.end();
}

// Two runs with seed 42 must agree byte for byte, while seed 43 must give other tickets. The shape
// of a ticket is then checked on the first run only, which is enough because the second run is
// identical.
TEST(CliPredict, SameSeedSameTicketsInEveryMode) {
    const CliFolder folder(pricedDrawTable(120, 7));
    for (const std::string mode : {"param", "auto", "stat"}) {
        const auto first = folder.run({"predict", "--mode", mode, "--seed", "42", "--tickets", "5", "--json"});
        ASSERT_EQ(first.exitCode, 0) << mode << first.err;
        const auto again = folder.run({"predict", "--mode", mode, "--seed", "42", "--tickets", "5", "--json"});
        EXPECT_EQ(first.out, again.out) << mode;
        const auto other = folder.run({"predict", "--mode", mode, "--seed", "43", "--tickets", "5", "--json"});
        // Only the tickets are compared here. Comparing the whole output could pass on some other
        // field that differs while the tickets stayed the same.
        EXPECT_NE(first.json()["tickets"], other.json()["tickets"]) << mode;

        const auto batch = first.json();
        // The table ends at round 120 and no --round is given, so the prediction is for the round
        // after it.
        EXPECT_EQ(batch["targetRound"], 121);
        EXPECT_EQ(batch["tickets"].size(), 5u);
        EXPECT_EQ(batch["statistical"], mode == "stat");
        for (const auto& ticket : batch["tickets"]) {
            const auto numbers = numbersOf(ticket);
            // This has to be an ASSERT: front() and back() below are undefined on an empty vector.
            ASSERT_EQ(numbers.size(), 6u);
            EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
            // is_sorted accepts equal neighbours, so a repeated number such as 3 3 8 would pass
            // the line above. The set drops repeats and shows that all six differ.
            EXPECT_EQ(std::set<int>(numbers.begin(), numbers.end()).size(), 6u);
            // Since the numbers are sorted, checking the first and the last bounds the four
            // between them as well.
            EXPECT_GE(numbers.front(), 1);
            EXPECT_LE(numbers.back(), 43);
        }
    }
}

TEST(CliPredict, ModesNameTheirRunAndItsParameters) {
    const CliFolder folder(pricedDrawTable(120, 7));
    // Five different weights make a swapped pair visible in the JSON and in the text. Mode is left
    // out, which has to select the parameter prediction.
    const auto param =
        folder.run({"predict", "--weights", "10,20,30,40,0", "--window", "15", "--seed", "1", "--json"}).json();
    EXPECT_EQ(param["mode"], "P");
    EXPECT_EQ(param["modeName"], "パラメーターで予想");
    EXPECT_EQ(param["weights"],
              nlohmann::json::parse(R"({"hotCold":10,"oddEven":20,"highLow":30,"sum":40,"tail":0,"hotWindow":15})"));
    EXPECT_EQ(param["parameterText"],
              "重視度  ホット&コールド 10 / 奇偶 20 / 大小 30 / 合計 40 / 末尾 0  (直近 15 回)");
    EXPECT_EQ(param["tickets"].size(), 10u) << "the page's default ticket count";
    // Starts at 1 to compare each ticket with the one before it. Equal totals are allowed, so the
    // order is best first but not strictly falling.
    for (std::size_t i = 1; i < param["tickets"].size(); ++i) {
        EXPECT_GE(param["tickets"][i - 1]["total"].get<double>(), param["tickets"][i]["total"].get<double>());
    }

    const auto automatic = folder.run({"predict", "--mode", "auto", "--seed", "1", "--json"}).json();
    // The auto-weights command works on the same 120 draws, so its answer must be exactly the
    // weights that the automatic prediction reports using.
    const auto chosen = folder.run({"auto-weights", "--json"}).json();
    EXPECT_EQ(automatic["mode"], "A");
    EXPECT_EQ(automatic["modeName"], "おまかせ予想");
    EXPECT_EQ(automatic["weights"], chosen);
    // rfind with position 0 can match only at the start, so a result of 0 means "begins with". The
    // weights themselves depend on the draws, so the text is checked only up to the first of them.
    EXPECT_EQ(automatic["parameterText"].get<std::string>().rfind("自動配分  重視度  ホット&コールド ", 0), 0u);

    // The three weights are in the order overdue, pair, blank zone, as the parameter text below
    // shows. A pair window of 0 stands for the whole period, and --round replaces the default
    // target of 121.
    const auto stat = folder
                          .run({"predict", "--mode", "stat", "--stat-weights", "100,0,20", "--pair-window", "0",
                                "--round", "500", "--tickets", "3", "--seed", "1", "--json"})
                          .json();
    EXPECT_EQ(stat["mode"], "S");
    EXPECT_EQ(stat["modeName"], "統計予想");
    EXPECT_EQ(stat["targetRound"], 500);
    // A statistical run does not use the five theory weights, yet the field is still filled, with
    // the defaults of 50 each and a window of 10.
    EXPECT_EQ(stat["weights"],
              nlohmann::json::parse(R"({"hotCold":50,"oddEven":50,"highLow":50,"sum":50,"tail":50,"hotWindow":10})"));
    EXPECT_EQ(stat["parameterText"], "重視度  出遅れ 100 / 相性ペア 0 / 空白ゾーン 20  (相性は全期間)");
    for (const auto& ticket : stat["tickets"]) {
        // In this mode hotScore carries the overdue score and highLowScore the blank-zone score.
        // The total is their weighted mean on a scale of 100, and 120 is the sum of the weights
        // 100, 0 and 20. Scores of 0.6 and 0.3 would give (60 + 6) * 100 / 120 = 55.
        EXPECT_NEAR(ticket["total"].get<double>(),
                    (100 * ticket["hotScore"].get<double>() + 20 * ticket["highLowScore"].get<double>()) * 100 / 120,
                    1e-9);
    }
}

TEST(CliPredict, OmittedOptionsComeFromTheSettingsWhichStayUnwritten) {
    const CliFolder folder(pricedDrawTable(120, 7));
    // Several values lie outside what the program accepts, to show how each is brought into range:
    // HotCold 150 becomes 100, OddEven -3 becomes 0 and HotWindow 3 becomes 5. The PairWindow of
    // 250 is read as 300.
    const std::string ini = "[Predict]\r\nHotCold=150\r\nOddEven=-3\r\nHighLow=7\r\nSum=8\r\nTail=9\r\nHotWindow=3\r\n"
                            "TicketCount=2\r\nInclude=4 5\r\nExclude=6\r\n"
                            "[Stat]\r\nGap=0\r\nPair=0\r\nZone=1\r\nPairWindow=250\r\nTicketCount=7\r\n";
    writeBytes(folder.dir + "SorabitoL6.ini", ini);
    // No weights, lists or ticket count are given, so all of them have to come from the file just
    // written. The run is recorded as well, to show that saving a prediction does not save the
    // settings.
    const auto param = folder.run({"predict", "--seed", "3", "--record", "--json"}).json();
    EXPECT_EQ(param["recorded"], true);
    // A successful recording still has the recordFailure field, set to null, so a reader can look
    // at it without first testing whether it exists.
    EXPECT_TRUE(param["recordFailure"].is_null());
    EXPECT_EQ(param["weights"],
              nlohmann::json::parse(R"({"hotCold":100,"oddEven":0,"highLow":7,"sum":8,"tail":9,"hotWindow":5})"));
    EXPECT_EQ(param["tickets"].size(), 20u) << "2 selects the first entry beginning with 2";
    // The include and exclude lists of the settings apply to each ticket, not just to the best
    // one.
    for (const auto& ticket : param["tickets"]) {
        const auto numbers = numbersOf(ticket);
        EXPECT_TRUE(has(numbers, 4) && has(numbers, 5) && !has(numbers, 6)) << ticket.dump();
    }
    // An option given as an empty string counts as given, so it replaces the stored Include list.
    // Exclude is not mentioned and still comes from the settings, which is why 6 must stay out.
    const auto stat = folder.run({"predict", "--mode", "stat", "--seed", "3", "--include", "", "--json"}).json();
    EXPECT_EQ(stat["parameterText"], "重視度  出遅れ 0 / 相性ペア 0 / 空白ゾーン 1  (相性は直近 300 回)");
    EXPECT_EQ(stat["tickets"].size(), 10u) << "7 begins no entry, so 10";
    for (const auto& ticket : stat["tickets"]) {
        EXPECT_FALSE(has(numbersOf(ticket), 6));
    }
    // Byte equality shows that the corrected values, such as 100 for 150, are used for the run but
    // not written back.
    EXPECT_EQ(readBytes(folder.dir + "SorabitoL6.ini"), ini);

    // This folder starts with nothing but a draw file, so a settings file found afterwards could
    // only have come from the tool.
    TempFolder bare;
    ASSERT_TRUE(test::seedDrawFile(dataFilesIn(bare.path()).database, pricedDrawTable(120, 7)));
    EXPECT_EQ(runTool(bare, {"--dir", bare.folder(), "predict", "--seed", "3"}).exitCode, 0);
    EXPECT_FALSE(std::filesystem::exists(bare.folder() + "SorabitoL6.ini"));
}

// One refused run: the size of the draw table, the arguments, and the complete text expected on
// standard error including its final line break.
struct RefusalCase {
    int draws;
    std::vector<std::string> args;
    std::string message;
};

TEST(CliPredict, RefusalsExitWithOneAndTheProgramsMessage) {
    const std::string tooFew99 =
        "当せんデータが 100 回分以上必要です (現在 99 回分)。\n「データ取り込み」でデータを取得してください。\n";
    // Excluding 1 to 38 leaves 39 to 43. That is five numbers, one too few for a ticket, and these
    // are the counts the message quotes.
    std::string exclude38;
    for (int n = 1; n <= 38; ++n) {
        exclude38 += std::to_string(n) + " ";
    }
    // 99 draws is one short of the required 100, and 120 is enough. Cases with two faults at once
    // fix which check comes first, because only the message of the first one may appear.
    const std::vector<RefusalCase> cases = {
        {99, {"predict"}, tooFew99},
        {99, {"predict", "--mode", "stat"}, tooFew99},
        {99,
         {"predict", "--mode", "auto"},
         "当せんデータが 100 回分以上必要です。「データ取り込み」でデータを取得してください。\n"},
        // The parameter prediction reads the lists before counting the draws and before the weights.
        {99, {"predict", "--include", "1 2 3 4 5 6 7"}, "必ず含める数字は 6 個までです (いま 7 個書かれています)。\n"},
        {120,
         {"predict", "--include", "1 2 3 4 5 6 7", "--weights", "0,0,0,0,0"},
         "必ず含める数字は 6 個までです (いま 7 個書かれています)。\n"},
        // The automatic one counts the draws first; the statistical one counts, then weighs, then reads the lists.
        {99,
         {"predict", "--mode", "auto", "--include", "1 2 3 4 5 6 7"},
         "当せんデータが 100 回分以上必要です。「データ取り込み」でデータを取得してください。\n"},
        {99, {"predict", "--mode", "stat", "--stat-weights", "0,0,0", "--include", "1 2 3 4 5 6 7"}, tooFew99},
        {120,
         {"predict", "--mode", "stat", "--stat-weights", "0,0,0", "--include", "1 2 3 4 5 6 7"},
         "重視度がすべて 0 です。少なくとも 1 つは 1 以上にしてください。\n"},
        {120,
         {"predict", "--weights", "0,0,0,0,0"},
         "理論の重視度がすべて 0 です。少なくとも 1 つは 1 以上にしてください。\n"},
        {120,
         {"predict", "--mode", "stat", "--stat-weights", "0,0,0"},
         "重視度がすべて 0 です。少なくとも 1 つは 1 以上にしてください。\n"},
        {120,
         {"predict", "--mode", "stat", "--exclude", exclude38},
         "使わない数字が多すぎて 6 個そろいません (残りの数字が 5 個で、あと 6 個必要です)。\n"},
        // Six odd numbers never pass the statistical filter.
        {120,
         {"predict", "--mode", "stat", "--include", "1 3 5 7 9 11"},
         "候補を作れませんでした。「予想」タブの使わない数字が多すぎないか確認してください。\n"},
    };
    for (const auto& c : cases) {
        // A new folder for each case keeps one case's table and files from reaching the next.
        const CliFolder folder(pricedDrawTable(c.draws, 7));
        const auto result = folder.run(c.args);
        EXPECT_EQ(result.exitCode, 1) << ::testing::PrintToString(c.args);
        EXPECT_EQ(result.err, c.message) << ::testing::PrintToString(c.args);
        // Nothing may reach standard output on a refusal, so a program reading it cannot take part
        // of a prediction for a whole one.
        EXPECT_TRUE(result.out.empty());
        EXPECT_FALSE(std::filesystem::exists(folder.dir + "SorabitoL6_history.csv"));
    }
}

TEST(CliPredict, ListWarningsGoToStandardErrorAndTheRunGoesOn) {
    const CliFolder folder(pricedDrawTable(120, 7));
    // 99 can be read but is out of range, while x is not a number at all. The two get different
    // warnings, and neither stops the run.
    const auto result =
        folder.run({"predict", "--include", "7 99", "--exclude", "x", "--tickets", "5", "--seed", "9", "--json"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "必ず含める数字: 「99」 は 1〜43 の範囲外なので無視します\n"
                          "使わない数字: 「x」 は数字として読めないので無視します\n");
    // The output still parses as JSON because the warnings went to the other stream.
    const auto json = result.json();
    ASSERT_EQ(json["tickets"].size(), 5u);
    for (const auto& ticket : json["tickets"]) {
        EXPECT_TRUE(has(numbersOf(ticket), 7));
    }
}

TEST(CliPredict, RecordedRunsAreMatchedByTheHistoryCommand) {
    const DrawTable table = pricedDrawTable(120, 7);
    const CliFolder folder(table);
    // Round 120 is already in the table, so these five tickets can be judged at once. The run
    // after it takes the default round 121, which has no draw yet, so both states end up in one
    // history.
    const auto old = folder.run({"predict", "--round", "120", "--tickets", "5", "--seed", "5", "--record", "--json"});
    ASSERT_EQ(old.exitCode, 0) << old.err;
    const auto next = folder.run({"predict", "--mode", "stat", "--tickets", "3", "--seed", "5", "--record", "--json"});
    ASSERT_EQ(next.exitCode, 0) << next.err;

    const auto history = folder.run({"history", "--json"}).json();
    // The history has one entry per ticket, not per run: 5 + 3 = 8. It must be an ASSERT because
    // the loop uses the size to index the two ticket lists.
    ASSERT_EQ(history.size(), 8u);
    const auto oldTickets = old.json()["tickets"];
    const auto nextTickets = next.json()["tickets"];
    const DrawRecord& drawn = table.back();
    for (std::size_t i = 0; i < history.size(); ++i) {
        const auto& e = history[i];
        const bool first = i < 5;
        const auto& ticket = first ? oldTickets[i] : nextTickets[i - 5];
        EXPECT_EQ(e["numbers"], ticket["numbers"]);
        // Ticket numbers start again at 1 in each run. Index 4 is number 5 of the first run, index
        // 5 is 5 - 4 = 1 of the second and index 7 is number 3.
        EXPECT_EQ(e["no"], first ? i + 1 : i - 4);
        EXPECT_EQ(e["mode"], first ? "P" : "S");
        EXPECT_EQ(e["round"], first ? 120 : 121);
        // Only the lengths are checked, since the values come from the clock at the time of the
        // run. A group id looks like 20240101120000 and a date like 2024/01/01 12:00.
        EXPECT_EQ(e["groupId"].get<std::string>().size(), 14u);
        EXPECT_EQ(e["dateTime"].get<std::string>().size(), 16u);
        EXPECT_EQ(e["drawn"], first);
        if (first) {
            int matches = 0;
            bool bonus = false;
            for (const int n : numbersOf(e)) {
                // The numbers array has more than six slots, and only the first six are main
                // numbers. The count adds 1 when n is among them and 0 otherwise.
                matches += std::count(drawn.numbers.begin(), drawn.numbers.begin() + 6, n);
                bonus = bonus || n == drawn.bonus[0];
            }
            EXPECT_EQ(e["mainMatches"], matches);
            EXPECT_EQ(e["bonusMatched"], bonus);
            // The bonus number matters only with five matches, where it separates tier 2 from tier
            // 3. With four matches the tier is 4 either way, and 0 means no prize.
            const int tier = matches == 6   ? 1
                             : matches == 5 ? (bonus ? 2 : 3)
                             : matches == 4 ? 4
                             : matches == 3 ? 5
                                            : 0;
            EXPECT_EQ(e["tier"], tier);
        }
    }
    // Status counts tickets too, so two runs show as 8.
    EXPECT_EQ(folder.run({"status", "--json"}).json()["historyEntries"], 8);
}

TEST(CliPredict, UnwritableHistoryStillShowsTheRunButExitsWithOne) {
    const CliFolder folder(pricedDrawTable(120, 7));
    // A long history that a full disk no longer lets grow; the tool's own output still fits.
    std::string history = std::string(kHistoryHeader) + "\r\n";
    // 3000 rows of more than 70 bytes make the history over 200 KB. Half of that is far too small
    // for the file but ample for the output of two tickets.
    for (int i = 0; i < 3000; ++i)
        history +=
            "20240101120000,2024/01/01 12:00,100,P,50,50,50,50,50,10," + std::to_string(i + 1) + ",1,2,3,4,5,6\r\n";
    writeBytes(folder.dir + "SorabitoL6_history.csv", history);
    // The limit lives only as long as the lambda, so it is in force while the tool runs and gone
    // before the checks below.
    const auto result = [&] {
        FileSizeLimit full(history.size() / 2);
        return folder.run({"predict", "--tickets", "2", "--seed", "4", "--record", "--json"});
    }();
    // The exit code reports the failed save although the prediction itself worked. The tickets are
    // still printed, so the user does not lose them.
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.json()["tickets"].size(), 2u);
    EXPECT_EQ(result.err,
              "予想履歴 (SorabitoL6_history.csv) を保存できませんでした。書き込みできるフォルダに置いてください。\n"
              "理由: ファイルの大きさの上限を超えました\n");
    EXPECT_EQ(result.json()["recorded"], false);
    // The message field repeats standard error without its last line break, hence the size minus
    // 1. The nested braces become a JSON object because each inner pair starts with a string.
    EXPECT_EQ(
        result.json()["recordFailure"],
        nlohmann::json(
            {{"reason", "saveFailed"}, {"cause", "failed"}, {"message", result.err.substr(0, result.err.size() - 1)}}));
}

// A history that exists but cannot be read is never replaced by the recorded run, and listing it fails
// rather than showing an empty history.
TEST(CliPredict, UnreadableHistoryIsNeverWrittenOver) {
    const CliFolder folder(pricedDrawTable(120, 7));
    const std::string history = folder.dir + "SorabitoL6_history.csv";
    // A directory in place of the file exists but cannot be read as a history, whatever rights the
    // test runs with. The directory inside keeps it from being empty, so a plain remove would
    // fail, and its survival is checked below.
    std::filesystem::create_directory(history);
    std::filesystem::create_directory(history + "/keep");
    const std::string message = "予想履歴 (SorabitoL6_history.csv) を読み込めませんでした。";

    for (const char* mode : {"param", "stat"}) {
        const auto predicted =
            folder.run({"predict", "--mode", mode, "--tickets", "2", "--seed", "4", "--record", "--json"});
        EXPECT_EQ(predicted.exitCode, 1);
        EXPECT_EQ(predicted.err.rfind(message, 0), 0u) << predicted.err;
        // The output still says, in its own fields, that the run was not kept and why.
        EXPECT_EQ(predicted.json()["tickets"].size(), 2u) << mode;
        EXPECT_EQ(predicted.json()["recorded"], false) << mode;
        EXPECT_EQ(predicted.json()["recordFailure"]["reason"], "unreadable") << mode;
        EXPECT_EQ(predicted.json()["recordFailure"]["cause"], "notRegular") << mode;
        EXPECT_EQ(predicted.json()["recordFailure"]["message"].get<std::string>().rfind(message, 0), 0u) << mode;
    }
    // Without --record the history does not matter, so the same folder gives exit code 0. A null
    // recordFailure tells "not asked to record" from "tried and failed", as recorded is false in
    // both cases.
    const auto unasked = folder.run({"predict", "--tickets", "1", "--seed", "4", "--json"});
    EXPECT_EQ(unasked.exitCode, 0);
    EXPECT_EQ(unasked.json()["recorded"], false);
    EXPECT_TRUE(unasked.json()["recordFailure"].is_null());
    EXPECT_TRUE(std::filesystem::is_directory(history + "/keep"));
    // No temporary file may be left beside the history after the refused writes.
    EXPECT_FALSE(std::filesystem::exists(history + ".tmp"));

    for (const char* command : {"history", "status"}) {
        const auto listed = folder.run({command});
        EXPECT_EQ(listed.exitCode, 1) << command;
        EXPECT_EQ(listed.err.rfind(message, 0), 0u) << command << ": " << listed.err;
    }
}

// The desktop program (here its history store) and the tool record into one folder at the same time.
TEST(CliPredict, RecordsAlongsideTheDesktopProgramWithoutLosingARun) {
    const CliFolder folder(pricedDrawTable(120, 7));
    const std::string path = folder.dir + "SorabitoL6_history.csv";
    constexpr int kToolRuns = 8;
    std::vector<pid_t> tools;
    for (int i = 0; i < kToolRuns; ++i) {
        // The tools are started without waiting, so that they run at the same time as each other
        // and as the store below.
        const pid_t pid = fork();
        if (pid == 0) {
            // The child's output is dropped so that eight predictions do not mix with the test
            // log.
            const int devNull = open("/dev/null", O_WRONLY);
            dup2(devNull, 1);
            dup2(devNull, 2);
            // The string must stay alive until execl, which gets only a pointer to its characters.
            const std::string seed = std::to_string(i);
            // Round 5000 marks the rows written by the tools, and 6000 below those written by the
            // store. The argument list is variadic, so its end needs a null of pointer type, hence
            // the cast.
            execl(SORABITO_CLI_PATH, SORABITO_CLI_PATH, "--dir", folder.dir.c_str(), "predict", "--tickets", "3",
                  "--seed", seed.c_str(), "--round", "5000", "--record", static_cast<char*>(nullptr));
            // Reached only if execl fails. _exit ends the child without running the test program's
            // exit handlers a second time, and the code 127 makes the check after waitpid fail.
            _exit(127);
        }
        tools.push_back(pid);
    }
    HistoryStore window(path);
    (void)window.load(); // the tools may not have written yet: an empty start is fine
    // Two fixed tickets per run, against three from each tool, so a group's size also shows who
    // wrote it. The seventh slot of a ticket stays 0.
    std::vector<Ticket> run(2);
    run[0].numbers = {1, 2, 3, 4, 5, 6, 0};
    run[1].numbers = {7, 8, 9, 10, 11, 12, 0};
    // By now the file may hold rows that were not there at load(). Each record must keep them, or
    // the count for round 5000 below comes out short.
    for (int i = 0; i < kToolRuns; ++i)
        EXPECT_EQ(test::changeOf(window.record("P", {}, run, {2026, 12, 15, 10, 0, i}, 6000)), test::Change::Saved);
    // The file may be read only after every tool has ended. This also collects the children, so
    // none stays behind as a zombie.
    for (pid_t pid : tools) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const ReadResult<ParsedHistory> read = readHistoryFile(path);
    ASSERT_TRUE(read);
    const HistoryList& saved = read->entries;
    const auto count = [&](int32_t round) {
        return std::count_if(saved.begin(), saved.end(), [round](const HistoryEntry& e) { return e.round == round; });
    };
    EXPECT_EQ(count(5000), kToolRuns * 3);
    EXPECT_EQ(count(6000), kToolRuns * 2);
    // Most runs start within one second, yet each one is a group of its own: 16 groups of 3 or 2 tickets.
    std::map<std::string, std::vector<const HistoryEntry*>> groups;
    // The groups hold pointers into the list that was read, so that list must stay unchanged while
    // they are in use. Entries keep their file order within a group.
    for (const HistoryEntry& e : saved)
        groups[e.groupId].push_back(&e);
    EXPECT_EQ(groups.size(), static_cast<size_t>(2 * kToolRuns));
    for (const auto& [id, entries] : groups) {
        const bool tool = entries.front()->round == 5000;
        ASSERT_EQ(entries.size(), tool ? 3u : 2u) << id;
        // If two runs shared an id, their group would have too many tickets. The numbers must also
        // run from 1 without a gap, which shows that the rows of one run stay in order.
        for (size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i]->round, entries.front()->round) << id;
            EXPECT_EQ(entries[i]->no, static_cast<int32_t>(i) + 1) << id;
        }
    }
}

TEST(CliPredict, HistoryMatchesPrizeTiersByHand) {
    DrawTable table = pricedDrawTable(3, 7);
    // Index 1 is round 2, the round named by the first four history rows. Fixed numbers allow the
    // expected tiers to be worked out on paper.
    table[1].numbers = {3, 11, 19, 24, 36, 42, 0};
    table[1].bonus[0] = 7;
    const CliFolder folder(table);
    // Rows 1 to 4 hold six matches, five plus the bonus 7, four plus the bonus, and two plus the
    // bonus. The fifth row repeats the winning numbers for round 9, which the three-draw table
    // does not have.
    writeBytes(folder.dir + "SorabitoL6_history.csv",
               "groupId,dateTime,round,mode,hotCold,oddEven,highLow,sum,tail,hotWindow,no,n1,n2,n3,n4,n5,n6\r\n"
               "1,2024/01/01 12:00,2,P,1,2,3,4,5,6,1,3,11,19,24,36,42\r\n"
               "1,2024/01/01 12:00,2,P,1,2,3,4,5,6,2,3,11,19,24,36,7\r\n"
               "1,2024/01/01 12:00,2,P,1,2,3,4,5,6,3,3,11,19,24,35,7\r\n"
               "1,2024/01/01 12:00,2,P,1,2,3,4,5,6,4,3,11,1,2,4,7\r\n"
               "2,2024/01/02 12:00,9,X,1,2,3,4,5,6,1,3,11,19,24,36,42\r\n");
    const auto history = folder.run({"history", "--json"}).json();
    ASSERT_EQ(history.size(), 5u);
    // Main matches, bonus matched and tier for the four drawn rows. The third row shows that the
    // bonus does not lift four matches above tier 4, and the last that two matches win nothing
    // even with it.
    const std::vector<std::tuple<int, bool, int>> expected = {{6, false, 1}, {5, true, 2}, {4, true, 4}, {2, true, 0}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(history[i]["mainMatches"], std::get<0>(expected[i])) << i;
        EXPECT_EQ(history[i]["bonusMatched"], std::get<1>(expected[i])) << i;
        EXPECT_EQ(history[i]["tier"], std::get<2>(expected[i])) << i;
    }
    // The settings columns of the row are 1 to 6 in order, so a value of 6 shows that the last one
    // was read from its own column.
    EXPECT_EQ(history[0]["hotWindow"], 6);
    EXPECT_EQ(history[4]["drawn"], false);
    const auto text = folder.run({"history"}).out;
    // The round 9 ticket ends in 36 and 42 as well, so the match count after them is what picks
    // out the winning row.
    const auto row = text.find("  36  42  6個");
    ASSERT_NE(row, std::string::npos) << text;
    // Cuts the text at the end of that line, so the prize and the drawn numbers must stand on the
    // same row.
    const auto rowText = text.substr(row, text.find('\n', row) - row);
    EXPECT_NE(rowText.find(" 1等 "), std::string::npos) << rowText;
    EXPECT_NE(rowText.find("03 11 19 24 36 42 (07)"), std::string::npos) << rowText;
    // The newest run (the round-9 one, last in the file) is listed first.
    EXPECT_LT(text.find("未抽せん"), row);
    // The summary counts runs by group id, here 1 and 2, and tickets by row.
    EXPECT_NE(text.find("保存された予想: 2 回分 (5 口)。"), std::string::npos);
}

} // namespace
} // namespace sorabito::test
