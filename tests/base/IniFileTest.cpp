/*
 * Pins down how INI text is parsed, edited and saved. One group of tests keeps everything in
 * memory: text goes into an IniDocument, values are looked up by section and key, setValue edits
 * the text, and bytes() gives the result. The other group runs the read and write functions
 * against real files in a temporary folder. Results of edits are compared as whole byte strings,
 * so a change to a neighbouring line, a line end or the byte order mark also fails the test.
 */
#include "base/IniFile.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

namespace sorabito {
namespace {

using test::readBytes;
using test::TempFolder;
using test::writeBytes;

TEST(IniDocument, ReadsValuesAsTyped) {
    const IniDocument ini("[Predict]\r\n"
                          "Include=1,2,3\r\n"
                          "  Exclude =  40, 41 \t\r\n"
                          "Quoted=\"  spaced  \"\r\n"
                          "Single='x'\r\n"
                          "Half=\"open\r\n"
                          "Equals=a=b\r\n"
                          "Empty=\r\n"
                          "no equals sign\r\n"
                          "Japanese=ロト6\r\n"
                          "[ Stat ]\r\n"
                          "Include=other\r\n");
    EXPECT_EQ(ini.value("Predict", "Include"), "1,2,3");
    // Blanks and tabs around both the key and the value are dropped, but the blank after the comma
    // belongs to the value.
    EXPECT_EQ(ini.value("Predict", "Exclude"), "40, 41");
    // Trimming stops at the quotes: a matching pair is removed and the blanks inside it stay. A
    // lone opening quote, as in Half, is kept as part of the text.
    EXPECT_EQ(ini.value("Predict", "Quoted"), "  spaced  ");
    EXPECT_EQ(ini.value("Predict", "Single"), "x");
    EXPECT_EQ(ini.value("Predict", "Half"), "\"open");
    // Only the first equals sign separates key from value.
    EXPECT_EQ(ini.value("Predict", "Equals"), "a=b");
    EXPECT_EQ(ini.value("Predict", "Empty"), "");
    EXPECT_EQ(ini.value("Predict", "Japanese"), "ロト6");
    EXPECT_EQ(ini.value("Stat", "Include"), "other");
    // A line without an equals sign defines no key, so it reads as absent. That differs from Empty
    // above, which is present with an empty value.
    EXPECT_EQ(ini.value("Predict", "no equals sign"), std::nullopt);
    EXPECT_EQ(ini.value("Predict", "Missing"), std::nullopt);
    EXPECT_EQ(ini.value("Missing", "Include"), std::nullopt);
}

TEST(IniDocument, NamesMatchWithoutRegardToCase) {
    const IniDocument ini("[download]\nLOTO6INDEXURL=http://a/\n");
    EXPECT_EQ(ini.value("Download", "Loto6IndexUrl"), "http://a/");
    EXPECT_EQ(ini.value("DOWNLOAD", "loto6indexurl"), "http://a/");

    IniDocument written;
    // Names are trimmed before they are stored as well as when they are looked up, so the stray
    // blank and tab never reach the file.
    ASSERT_TRUE(written.setValue(" Stat ", " Gap\t", "5"));
    EXPECT_EQ(written.bytes(), "[Stat]\r\nGap=5\r\n");
    EXPECT_EQ(written.value(" stat", "gap "), "5");
}

TEST(IniDocument, LineEndsBomAndKeysOutsideSections) {
    const IniDocument ini("\xEF\xBB\xBF"
                          "Orphan=1\n"
                          "[A]\r\n"
                          "Key=crlf\r\n"
                          "[B]\n"
                          "Key=lf\n"
                          "[C]\n"
                          "Key=last");
    // The carriage return belongs to the line end, not to the value, and both kinds of line end
    // may be mixed in one text.
    EXPECT_EQ(ini.value("A", "Key"), "crlf");
    EXPECT_EQ(ini.value("B", "Key"), "lf");
    // The last line counts even though no line end follows it.
    EXPECT_EQ(ini.value("C", "Key"), "last");
    // A key above the first header belongs to no section, and an empty section name does not reach
    // it either.
    EXPECT_EQ(ini.value("", "Orphan"), std::nullopt);
    // The byte order mark has to be skipped before the first line is examined, or that line would
    // not start with a bracket and section A would be lost.
    EXPECT_EQ(IniDocument("\xEF\xBB\xBF[A]\nK=v\n").value("A", "K"), "v");
}

TEST(IniDocument, OnlyTheFirstOfEqualKeysAndSectionsCounts) {
    IniDocument ini("[A]\nK=1\nK=2\n[B]\nL=0\n[a]\nK=3\nL=4\n");
    EXPECT_EQ(ini.value("A", "K"), "1");
    // [a] is a repeat of [A], so its L=4 stays hidden and the lookup does not fall through to it.
    EXPECT_EQ(ini.value("A", "L"), std::nullopt);
    EXPECT_EQ(ini.value("B", "L"), "0");
    // Writing follows the same rule as reading: L is missing from the first [A], so it is added
    // there and the L=4 further down is left alone. K=6 likewise replaces only the first K.
    ASSERT_TRUE(ini.setValue("A", "L", "5"));
    ASSERT_TRUE(ini.setValue("a", "K", "6"));
    EXPECT_EQ(ini.bytes(), "[A]\nK=6\nK=2\nL=5\n[B]\nL=0\n[a]\nK=3\nL=4\n");
    EXPECT_EQ(ini.value("A", "L"), "5");
}

TEST(IniDocument, IntegerReading) {
    // Reading takes an optional sign and the leading digits and stops at the first other
    // character, so "1.9" gives 1 and "0x10" gives 0. Text without leading digits gives 0, not the
    // default, and numbers out of range are held at the int32_t limits.
    const std::pair<const char*, int32_t> cases[] = {
        {"42", 42},
        {"-7", -7},
        {"+5", 5},
        {"12abc", 12},
        {"  9 ", 9},
        {"abc", 0},
        {"-", 0},
        {"0x10", 0},
        {"\"15\"", 15},
        {"1.9", 1},
        {"99999999999", std::numeric_limits<int32_t>::max()},
        {"-99999999999", std::numeric_limits<int32_t>::min()},
    };
    for (const auto& [text, value] : cases) {
        const IniDocument ini(std::string("[S]\nK=") + text + "\n");
        // The default of 77 is none of the expected values, so falling back to it by mistake would
        // show.
        EXPECT_EQ(ini.intValue("S", "K", 77), value) << text;
    }
    // The default is used for an empty value or a missing key.
    EXPECT_EQ(IniDocument("[S]\nK=\n").intValue("S", "K", 77), 77);
    EXPECT_EQ(IniDocument("[S]\n").intValue("S", "K", 77), 77);
}

TEST(IniDocument, ReplacingAValueLeavesEveryOtherLineAsItWas) {
    // Comments, a line that cannot be parsed, mixed line ends and a missing final line end are all
    // there to be preserved.
    const std::string before = "; comment\r\n"
                               "[Predict]\r\n"
                               "HotCold = 10\r\n"
                               "  odd line without equals\n"
                               "Include=1,2\r\n"
                               "\r\n"
                               "[Stat]\r\n"
                               "Gap=3";
    IniDocument ini(before);
    ASSERT_TRUE(ini.setValue("predict", "include", "5,6,7"));
    ASSERT_TRUE(ini.setValue("Stat", "Gap", "4"));
    // The replaced line keeps the spelling Include from the file, not the lower-case name passed
    // in. HotCold keeps its blanks because it was not written, and Gap still ends the text without
    // a line end.
    EXPECT_EQ(ini.bytes(), "; comment\r\n"
                           "[Predict]\r\n"
                           "HotCold = 10\r\n"
                           "  odd line without equals\n"
                           "Include=5,6,7\r\n"
                           "\r\n"
                           "[Stat]\r\n"
                           "Gap=4");
}

TEST(IniDocument, AddsKeysAtTheEndOfTheirSectionAndNewSectionsAtTheEnd) {
    IniDocument ini("[Predict]\r\nHotCold=10\r\n\r\n[Stat]\r\nGap=3");
    ASSERT_TRUE(ini.setValue("Predict", "Tail", "20"));
    ASSERT_TRUE(ini.setValue("Stat", "Zone", "1"));
    ASSERT_TRUE(ini.setValue("Download", "OfficialPageUrl", "https://x/"));
    // Tail goes above the blank line that closes its section. Gap=3 had no line end, so one is
    // supplied before Zone is added; otherwise the two would run together.
    EXPECT_EQ(ini.bytes(), "[Predict]\r\nHotCold=10\r\nTail=20\r\n\r\n[Stat]\r\nGap=3\r\nZone=1\r\n"
                           "[Download]\r\nOfficialPageUrl=https://x/\r\n");

    IniDocument lf("\xEF\xBB\xBF[A]\nK=1\n");
    // Added lines use the line end already found in the text, here a bare line feed. An empty
    // document has none to copy and gets CR LF.
    ASSERT_TRUE(lf.setValue("B", "K", "2"));
    EXPECT_EQ(lf.bytes(), "\xEF\xBB\xBF[A]\nK=1\n[B]\nK=2\n");

    IniDocument empty;
    ASSERT_TRUE(empty.setValue("Download", "Loto6IndexUrl", "u"));
    EXPECT_EQ(empty.bytes(), "[Download]\r\nLoto6IndexUrl=u\r\n");

    // With no key to follow, the new one goes directly below its header and not into [B].
    IniDocument emptySection("[A]\n[B]\nK=1\n");
    ASSERT_TRUE(emptySection.setValue("A", "New", "v"));
    EXPECT_EQ(emptySection.bytes(), "[A]\nNew=v\n[B]\nK=1\n");
}

TEST(IniDocument, WrittenValuesReadBack) {
    IniDocument ini;
    // The last two values look like a header and a comment, yet read back as plain values because
    // they stand after the equals sign.
    for (const char* value : {"1,2,3", "ロト6 予想", "a=b", "", "[x]", "; not a comment"}) {
        ASSERT_TRUE(ini.setValue("Predict", "Include", value));
        EXPECT_EQ(IniDocument(ini.bytes()).value("Predict", "Include"), value);
    }
    // A line break cannot be stored; it must not smuggle in a second key.
    ASSERT_TRUE(ini.setValue("Predict", "Include", "1\r\nExclude=2"));
    const IniDocument back(ini.bytes());
    // CR and LF each become one blank, hence the two blanks here.
    EXPECT_EQ(back.value("Predict", "Include"), "1  Exclude=2");
    EXPECT_EQ(back.value("Predict", "Exclude"), std::nullopt);
}

TEST(IniDocument, RefusesNamesThatCannotBeWrittenBack) {
    IniDocument ini("[A]\nK=1\n");
    // Each of these names is blank or holds a character that would change how the line is read
    // back: "a=b" would split at its first equals sign, and "[K" would look like a header. A line
    // break at the end is refused, not trimmed like a blank.
    for (const auto& [section, key] : std::initializer_list<std::pair<const char*, const char*>>{
             {"", "K"}, {" ", "K"}, {"A", ""}, {"A", "a=b"}, {"A]", "K"}, {"A\n", "K"}, {"A", "K\r"}, {"A", "[K"}})
        EXPECT_FALSE(ini.setValue(section, key, "v")) << section << "/" << key;
    EXPECT_EQ(ini.bytes(), "[A]\nK=1\n");
}

TEST(IniFile, MissingFileReadsDefaultsAndTheFirstWriteCreatesIt) {
    TempFolder temp;
    const std::string path = temp.file("SorabitoL6.ini");
    EXPECT_EQ(readIniString(path, "Predict", "Include", "dflt"), "dflt");
    EXPECT_EQ(readIniInt(path, "Predict", "HotCold", 50), 50);
    ASSERT_EQ(IniWrite::Saved, writeIniString(path, "Predict", "HotCold", "-3"));
    ASSERT_EQ(IniWrite::Saved, writeIniString(path, "Predict", "Include", "1,2,3"));
    EXPECT_EQ(readBytes(path), "[Predict]\r\nHotCold=-3\r\nInclude=1,2,3\r\n");
    EXPECT_EQ(readIniInt(path, "predict", "hotcold", 50), -3);
    EXPECT_EQ(readIniString(path, "Predict", "Include", ""), "1,2,3");
    // No temporary file may remain beside the saved one.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST(IniFile, WriteKeepsAUserEditedFile) {
    TempFolder temp;
    const std::string path = temp.file("SorabitoL6.ini");
    writeBytes(path, "; mine\n[Predict]\nInclude = 7 \n");
    // The value already reads as 7, but the line is still written afresh, which removes the blanks
    // around the equals sign.
    ASSERT_EQ(IniWrite::Saved, writeIniString(path, "Predict", "Include", "7"));
    EXPECT_EQ(readBytes(path), "; mine\n[Predict]\nInclude=7\n");
    ASSERT_EQ(IniWrite::Saved, writeIniString(path, "Predict", "Include", "7")); // unchanged
    EXPECT_EQ(readBytes(path), "; mine\n[Predict]\nInclude=7\n");
}

TEST(IniFile, WriteFailures) {
    TempFolder temp;
    // The write does not create a missing parent folder.
    EXPECT_NE(IniWrite::Saved, writeIniString(temp.file("missing-folder/x.ini"), "A", "K", "v"));
    // A folder standing at the target path must survive the failed write, with no temporary file
    // left over, and reading it falls back to the default.
    std::filesystem::create_directory(temp.file("dir.ini"));
    EXPECT_NE(IniWrite::Saved, writeIniString(temp.file("dir.ini"), "A", "K", "v"));
    EXPECT_TRUE(std::filesystem::is_directory(temp.file("dir.ini")));
    EXPECT_FALSE(std::filesystem::exists(temp.file("dir.ini.tmp")));
    EXPECT_EQ(readIniString(temp.file("dir.ini"), "A", "K", "d"), "d");
}

} // namespace
} // namespace sorabito
