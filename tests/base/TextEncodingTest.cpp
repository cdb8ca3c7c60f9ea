#include "base/TextEncoding.h"

#include "support/Sjis.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace sorabito {
namespace {

using test::sjis;

TEST(TextEncoding, RoundTripsJapaneseAndAscii) {
    const std::string text = "第2157回ロト６,令和8年11月23日,１等 該当なし ～ ① 髙 abc 123";
    EXPECT_EQ(utf8ToSjis(text), sjis(text));
    EXPECT_EQ(sjisToUtf8(sjis(text)), text);
    EXPECT_EQ(sjisToUtf8(""), "");
    EXPECT_EQ(utf8ToSjis(""), "");
}

TEST(TextEncoding, InvalidShiftJisBecomesReplacementCharacters) {
    const std::string replacement = "\xEF\xBF\xBD";
    EXPECT_EQ(sjisToUtf8("a\x80z"), "a" + replacement + "z");
    // A lead byte cut off by the end of the input.
    EXPECT_EQ(sjisToUtf8(sjis("本") + "\x96"), "本" + replacement);
    // A lead byte followed by a byte that cannot trail keeps that byte.
    EXPECT_EQ(sjisToUtf8("\x96,1"), replacement + ",1");
}

TEST(TextEncoding, CharactersOutsideCodePage932BecomeQuestionMarks) {
    EXPECT_EQ(utf8ToSjis("a\U0001F600b"), "a?b");
    EXPECT_EQ(utf8ToSjis("x\xFFy"), "x?y");
    EXPECT_EQ(utf8ToSjis("x\xE3\x81"), "x??");
    EXPECT_EQ(utf8ToSjis("\xE3\x81"
                         "a"),
              "??a");
    EXPECT_EQ(utf8ToSjis("日\xC3"), sjis("日") + "?");
}

TEST(TextEncoding, LargeInputConvertsWhole) {
    std::string text;
    for (int i = 0; i < 5000; ++i)
        text += "ロト6,";
    EXPECT_EQ(sjisToUtf8(utf8ToSjis(text)), text);
}

} // namespace
} // namespace sorabito
