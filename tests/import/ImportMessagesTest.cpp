/*
 * Compares the wording of the import's question, report and failure lines with complete expected
 * strings, without a server, a database or a host. Each entry holds a text already built by the
 * message functions, so the loop only compares it and then applies two wording rules to it.
 */
#include "import/ImportMessages.h"

#include <gtest/gtest.h>

#include <regex>

namespace sorabito {
namespace {

TEST(ImportMessagesTest, OneRoundIsNamedOnceAndCountsReadAsTheRestOfTheProgram) {
    struct Case {
        const char* what;
        std::string text;
        const char* expected;
    };
    // The span question takes the first round, the last round, how many rounds and how many of
    // them were missed before: 2080 to 2086 is 7, of which 2 are old. The span report counts only
    // what arrived: 2081 to 2085 is 5 rounds, 4 taken and 1 failed.
    const Case cases[] = {
        {"the question for one round", importQuestion(2086, 2086, 1, 0),
         "みずほ銀行のサイトから第2086回 (1 回分) の当せんデータを取り込みます。\nよろしいですか?"},
        {"the question for a span with rounds missed before", importQuestion(2080, 2086, 7, 2),
         "みずほ銀行のサイトから第2080回〜第2086回 (7 回分) の当せんデータを取り込みます。\n"
         "(このうち 2 回分は、前回までに取得できなかった回です。)\nよろしいですか?"},
        {"the report of one round", importReport(2086, 2086, 1, 2086, 0, ReportSave::Saved),
         "第2086回の当せんデータを取り込みました (1 回分)。最新は第2086回です。"},
        {"the report of a span with failures", importReport(2081, 2085, 4, 2085, 1, ReportSave::Saved),
         "第2081回〜第2085回の当せんデータを取り込みました (4 回分)。最新は第2085回です。\n"
         "1 回分は取得できませんでした。もう一度「データ取り込み」を押すと続きを取得します。"},
        {"one round fetched but not saved", importReport(2086, 2086, 1, 2085, 0, ReportSave::Unreadable),
         "第2086回の当せんデータ (1 回分) を取得しましたが、保存できませんでした。"},
        {"the failures beyond the first three", failureLines({1, 2, 3, 4, 5}, {"a", "b", "c", "d", "e"}),
         "\n  第1回: a\n  第2回: b\n  第3回: c\n  ほか 2 回分"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.text, c.expected);
        // No count glued to its unit, and no span from a round to itself.
        EXPECT_FALSE(std::regex_search(c.text, std::regex("[0-9]回分")));
        // \1 repeats the captured number, so 第5回〜第5回 would match and 第2080回〜第2086回 does not.
        EXPECT_FALSE(std::regex_search(c.text, std::regex("第([0-9]+)回〜第\\1回")));
    }
}

TEST(ImportMessagesTest, RoundSpans) {
    EXPECT_EQ(roundSpanText(461, 461), "第461回");
    EXPECT_EQ(roundSpanText(461, 462), "第461回〜第462回");
}

} // namespace
} // namespace sorabito
