#include "CliRunner.h"
#include "support/Sjis.h"

#include <gtest/gtest.h>

#include <string>

namespace sorabito::test {
namespace {

// The recorded predictions on the command line: only tickets recorded before 18:00:00 Japan time on the draw day
// count, read from the computer's wall-clock times in its own zone (UTC here, so 09:00 is the close); the others
// are kept apart, and the history marks them.
TEST(CliRecord, CountsOnlyTicketsRecordedBeforeSalesCloseInJapanTime) {
    DrawTable table = pricedDrawTable(40, 7);
    table.back().date = sjis("2024/02/09(金)");
    const DrawRecord& last = table.back();
    const auto ticket = [&](const char* group, const char* dateTime, int round, int no) {
        std::string line = std::string(group) + "," + dateTime + "," + std::to_string(round) + ",P,50,50,50,50,50,10," +
                           std::to_string(no);
        for (int s = 0; s < 6; ++s)
            line += "," + std::to_string(last.numbers[static_cast<size_t>(s)]); // 1等 when judged
        return line + "\r\n";
    };
    CliFolder folder(table);
    writeBytes(folder.dir + "SorabitoL6_history.csv",
               "groupId,dateTime,round,mode,hotCold,oddEven,highLow,sum,tail,hotWindow,no,n1,n2,n3,n4,n5,n6\r\n" +
                   ticket("20240209085900", "2024/02/09 08:59", 40, 1) + // 17:59 in Japan: in time
                   ticket("20240209090000", "2024/02/09 09:00", 40, 1) + // 18:00 in Japan: sales closed
                   ticket("20240209120000", "2024/02/09 12:00", 40, 1) + // later still
                   ticket("20240209130000", "someday", 40, 1) +          // no time to go by
                   ticket("20240210090000", "2024/02/10 09:00", 41, 1)); // not drawn yet
    ToolLaunch utc;
    utc.environment = std::map<std::string, std::string>{{"TZ", "UTC0"}, {"HOME", folder.dir}};
    const auto run = [&](std::vector<std::string> args) {
        args.insert(args.begin(), {"--dir", folder.dir});
        return runTool(folder.work, args, utc);
    };

    const CliResult json = run({"record", "--json"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const nlohmann::json doc = json.json();
    EXPECT_EQ(doc["total"]["tickets"], 1);
    EXPECT_EQ(doc["total"]["tierHits"][0], 1);
    EXPECT_EQ(doc["afterDraw"]["tickets"], 2);
    EXPECT_EQ(doc["unreadableTime"]["tickets"], 1);
    EXPECT_EQ(doc["undrawnTickets"], 1);
    EXPECT_NE(doc["rule"].get<std::string>().find("日本時間"), std::string::npos);

    const CliResult text = run({"record"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_NE(text.out.find("抽せん後に記録"), std::string::npos);
    EXPECT_NE(text.out.find("記録時刻を読めない"), std::string::npos);
    EXPECT_NE(text.out.find("18 時 00 分"), std::string::npos);

    // The history marks each drawn ticket's timing, in JSON in the order recorded and in the text.
    const nlohmann::json history = run({"history", "--json"}).json();
    ASSERT_EQ(history.size(), 5u);
    const bool after[] = {false, true, true, false};
    const bool unreadable[] = {false, false, false, true};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(history[i]["recordedAfterDraw"], after[i]) << i;
        EXPECT_EQ(history[i]["recordTimeUnreadable"], unreadable[i]) << i;
    }
    EXPECT_FALSE(history[4].contains("recordedAfterDraw")) << "an undrawn round has no timing yet";
    const std::string listing = run({"history"}).out;
    size_t marks = 0;
    for (size_t at = listing.find("(抽せん後に記録)"); at != std::string::npos;
         at = listing.find("(抽せん後に記録)", at + 1))
        ++marks;
    EXPECT_EQ(marks, 2u);
    EXPECT_NE(listing.find("(記録時刻を読めない)"), std::string::npos);
}

} // namespace
} // namespace sorabito::test
