/*
 * Checks the tool's command line from outside: help texts, exit codes, error messages and the
 * forms an option may take. Each test seeds a temporary folder, starts the executable on it
 * through CliFolder::run or runTool, and compares the exit code and the two captured streams. Exit
 * code 2 stands for a malformed command line and 1 for a file or folder that is not there. The
 * last test calls runCli directly and holds it to the same results as the executable.
 */
#include "CliRunner.h"
#include "cli/Cli.h"

#include <gtest/gtest.h>

#include <sstream>

namespace sorabito::test {
namespace {

// The help test looks up each name in the general help and then asks the command for its own help,
// so a name added here must be known to both.
const std::vector<std::string> kCommands = {
    "status", "draws",       "frequency", "profile", "score",       "auto-weights", "overdue", "pairs", "zones",
    "trend",  "check-lists", "predict",   "history", "parse-round", "parse-index",  "latest",  "import"};

TEST(CliUsage, HelpListsEveryCommandAndEachCommandHasItsOwn) {
    const CliFolder folder(pricedDrawTable(5, 7));
    const CliResult tool = folder.run({"--help"});
    EXPECT_EQ(tool.exitCode, 0);
    for (const auto& command : kCommands) {
        // The blanks on both sides tie the match to an entry of the command list, so a name inside
        // a longer word does not count.
        EXPECT_NE(tool.out.find("  " + command + " "), std::string::npos) << command;
        const CliResult help = folder.run({command, "--help"});
        EXPECT_EQ(help.exitCode, 0) << command;
        // Position 0 means the output starts with the usage line; a match further down would fail.
        EXPECT_EQ(help.out.find("使い方: sorabito-l6-cli [--dir DIR] [--db FILE] " + command), 0u) << help.out;
        EXPECT_TRUE(help.err.empty()) << command;
    }
    // Either spelling of help wins over a fault elsewhere on the line.
    for (const std::string help : {"--help", "-h"}) {
        // With an unknown command there is no help of its own to show, so the output must equal
        // that of a plain --help.
        const CliResult result = folder.run({"frobnicate", help});
        EXPECT_EQ(result.exitCode, 0) << help;
        EXPECT_EQ(result.out, tool.out) << help;
        // 99 tickets is outside the 1 to 20 that predict accepts, yet help is printed with the
        // usage of predict, as the command itself is known.
        EXPECT_EQ(folder.run({"predict", "--tickets", "99", "--lucky", help})
                      .out.find("使い方: sorabito-l6-cli [--dir DIR] [--db FILE] predict"),
                  0u)
            << help;
    }
}

// One faulty command line and what must come of it. The usage depends on how far parsing got:
// faults found before a command is known show the general one, later faults that of the command.
struct UsageCase {
    std::vector<std::string> args;
    std::string message; // part of the message on standard error
    std::string usageOf; // the usage printed after it: a command, or "" for the tool's
};

TEST(CliUsage, BadCommandLinesExitWithTwoTheMessageAndTheUsage) {
    // Several values sit just past a limit: 44 and 0 around 1 to 43, 21 and 0 around 1 to 20, and
    // 4294967296, one more than the largest 32-bit seed. The option pairs are fine one by one and
    // refused only together, such as --weights with --mode auto.
    const std::vector<UsageCase> cases = {
        {{}, "コマンドを指定してください", ""},
        {{"frobnicate"}, "不明なコマンドです: frobnicate", ""},
        {{"--verbose", "status"}, "不明なオプションです: --verbose", ""},
        {{"status", "--count", "3"}, "不明なオプションです: --count", "status"},
        {{"status", "extra"}, "余分な引数があります: extra", "status"},
        {{"pairs", "--window"}, "--window の値がありません", "pairs"},
        {{"pairs", "--window", "-1"}, "--window には 0〜", "pairs"},
        {{"profile", "--window", "4"}, "--window には 5〜20", "profile"},
        {{"profile", "--count", "12x"}, "--count には 0〜", "profile"},
        {{"score", "1", "2", "3", "4", "5"}, "引数は N1 N2 N3 N4 N5 N6", "score"},
        {{"--db", "other.csv", "import", "--yes"}, "import は --db と一緒には使えません", "import"},
        {{"score", "1", "2", "3", "4", "5", "44"}, "1〜43 の整数", "score"},
        {{"score", "0", "2", "3", "4", "5", "6"}, "1〜43 の整数", "score"},
        {{"score", "1", "2", "3", "4", "5", "five"}, "1〜43 の整数", "score"},
        {{"score", "7", "2", "3", "4", "5", "7"}, "すべて異なる値", "score"},
        {{"score", "--weights", "50,50,50,50", "1", "2", "3", "4", "5", "6"}, "5 個", "score"},
        {{"score", "--weights", "50,50,50,50,101", "1", "2", "3", "4", "5", "6"}, "0〜100", "score"},
        {{"predict", "--mode", "lucky"}, "--mode は param・auto・stat", "predict"},
        {{"predict", "--tickets", "21"}, "--tickets には 1〜20", "predict"},
        {{"predict", "--tickets", "0"}, "--tickets には 1〜20", "predict"},
        {{"predict", "--seed", "4294967296"}, "--seed には 0〜4294967295", "predict"},
        {{"predict", "--mode", "auto", "--weights", "1,1,1,1,1"}, "--mode param で使います", "predict"},
        {{"predict", "--mode", "param", "--pair-window", "100"}, "--mode stat で使います", "predict"},
        {{"predict", "--record=yes"}, "--record は値をとりません", "predict"},
        {{"parse-round"}, "引数は FILE", "parse-round"},
    };
    const CliFolder folder(pricedDrawTable(5, 7));
    for (const auto& c : cases) {
        // run puts --dir in front, so even the empty case reaches the tool with a global option
        // and lacks only the command.
        const CliResult result = folder.run(c.args);
        const std::string line = ::testing::PrintToString(c.args);
        EXPECT_EQ(result.exitCode, 2) << line;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << line << "\n" << result.err;
        const std::string usage =
            "使い方: sorabito-l6-cli [--dir DIR] [--db FILE] " + (c.usageOf.empty() ? "COMMAND" : c.usageOf);
        EXPECT_NE(result.err.find(usage), std::string::npos) << line << "\n" << result.err;
        // Messages and usage go to standard error alone, so a script reading standard output gets
        // nothing from a failed call.
        EXPECT_TRUE(result.out.empty()) << line;
    }
}

TEST(CliUsage, MissingFilesExitWithOne) {
    const CliFolder folder(pricedDrawTable(5, 7));
    const auto noDb = folder.run({"--db", folder.dir + "nothing.csv", "status"});
    EXPECT_EQ(noDb.exitCode, 1);
    EXPECT_NE(noDb.err.find("nothing.csv"), std::string::npos);
    // Started through runTool because folder.run would add a --dir of its own ahead of the missing
    // one.
    const auto noDir = runTool(folder.work, {"--dir", folder.dir + "missing", "status"});
    EXPECT_EQ(noDir.exitCode, 1);
    EXPECT_NE(noDir.err.find("フォルダがありません"), std::string::npos);
    const auto noFile = folder.run({"parse-index", folder.dir + "none.csv"});
    EXPECT_EQ(noFile.exitCode, 1);
    EXPECT_NE(noFile.err.find("none.csv"), std::string::npos);
}

TEST(CliUsage, OptionsTakeEitherFormAndGlobalOptionsMayFollowTheCommand) {
    const CliFolder folder(pricedDrawTable(30, 7));
    const auto spaced = folder.run({"profile", "--count", "20", "--window", "7", "--json"});
    // The same request with "=" forms, another option order and --dir last. Equal output shows
    // that neither the form nor the place of an option matters.
    const auto joined = runTool(folder.work, {"profile", "--json", "--count=20", "--window=7", "--dir=" + folder.dir});
    ASSERT_EQ(spaced.exitCode, 0) << spaced.err;
    EXPECT_EQ(spaced.out, joined.out);
    EXPECT_EQ(spaced.json()["drawCount"], 20);
    EXPECT_EQ(spaced.json()["hotWindow"], 7);
}

TEST(CliUsage, RunsInProcessAsTheExecutableDoes) {
    const CliFolder folder(pricedDrawTable(12, 7));
    // One call that succeeds and one that fails, as score is given two of its six numbers, so both
    // output streams get compared with content.
    for (const auto& args : {std::vector<std::string>{"--dir", folder.dir, "zones", "--json"},
                             std::vector<std::string>{"--dir", folder.dir, "score", "1", "2"}}) {
        std::ostringstream out;
        std::ostringstream err;
        const int status = cli::runCli(args, out, err);
        // The tool's output is read from its files into strings before runTool returns, so the
        // next round may overwrite the files.
        const CliResult tool = runTool(folder.work, args);
        EXPECT_EQ(status, tool.exitCode);
        EXPECT_EQ(out.str(), tool.out);
        EXPECT_EQ(err.str(), tool.err);
    }
}

} // namespace
} // namespace sorabito::test
