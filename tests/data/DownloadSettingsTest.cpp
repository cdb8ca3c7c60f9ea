/*
 * Exercises reading a download address from an ini file, where a read can also write. The reader
 * takes a key and a default, returns the trimmed and length-capped value or the default, and
 * records a trimmed or default value in the [Download] section. So the tests look at both the
 * value returned and what is left on disk. A file that cannot be written still yields the default,
 * and one that cannot be read does too but stays untouched.
 */
#include "data/DownloadSettings.h"

#include "base/DurableFile.h"
#include "base/IniFile.h"
#include "support/TempFolder.h"
#include "support/UnreadableFiles.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace sorabito {
namespace {

using test::readBytes;
using test::TempFolder;
using test::writeBytes;

TEST(DownloadSettings, KeysAndDefaultAddresses) {
    EXPECT_EQ(indexUrlKey(), "Loto6IndexUrl");
    EXPECT_EQ(roundUrlKey(), "Loto6RoundUrl");
    EXPECT_EQ(kOfficialPageUrlKey, "OfficialPageUrl");
    EXPECT_EQ(defaultIndexUrl(), "https://www.mizuhobank.co.jp/retail/takarakuji/loto/loto6/csv/loto6.csv");
    EXPECT_EQ(defaultRoundUrl(), "https://www.mizuhobank.co.jp/retail/takarakuji/loto/loto6/csv/A102{round}.CSV");
    EXPECT_EQ(defaultOfficialPageUrl(), "https://www.mizuhobank.co.jp/retail/takarakuji/check/loto/loto6/index.html");
}

TEST(DownloadSettings, MissingFileGivesTheDefaultAndRecordsIt) {
    TempFolder temp;
    const std::string path = temp.file("SorabitoL6.ini");
    EXPECT_EQ(readDownloadSetting(path, indexUrlKey(), defaultIndexUrl()), defaultIndexUrl());
    // This read finds the file the first one created and adds its line after the first key in the
    // same section; swapping the two reads would swap the lines compared below.
    EXPECT_EQ(readDownloadSetting(path, roundUrlKey(), defaultRoundUrl()), defaultRoundUrl());
    EXPECT_EQ(readBytes(path),
              "[Download]\r\nLoto6IndexUrl=" + defaultIndexUrl() + "\r\nLoto6RoundUrl=" + defaultRoundUrl() + "\r\n");
}

TEST(DownloadSettings, TrimsAndFallsBackToTheDefault) {
    TempFolder temp;
    const std::string path = temp.file("SorabitoL6.ini");
    writeBytes(path, "[Predict]\r\nInclude=1,2\r\n[Download]\r\nA=\"  \"\r\nB=\" \thttp://mirror/x.csv \"\r\nC=\r\n");
    // The quotes come off before the trimming: B loses the space and tab in front and the space
    // behind, while A is only spaces inside quotes, ends up empty and takes the default just as C
    // does.
    EXPECT_EQ(readDownloadSetting(path, "A", "http://default/"), "http://default/");
    EXPECT_EQ(readDownloadSetting(path, "B", "http://default/"), "http://mirror/x.csv");
    EXPECT_EQ(readDownloadSetting(path, "C", "http://default/"), "http://default/");
    EXPECT_EQ(readBytes(path), "[Predict]\r\nInclude=1,2\r\n[Download]\r\nA=http://default/\r\n"
                               "B=http://mirror/x.csv\r\nC=http://default/\r\n");
}

TEST(DownloadSettings, LongValueIsCutTo1023Characters) {
    TempFolder temp;
    const std::string path = temp.file("SorabitoL6.ini");
    const std::string ascii = "http://" + std::string(2000, 'a');
    ASSERT_EQ(IniWrite::Saved, writeIniString(path, "Download", "K", ascii));
    EXPECT_EQ(readDownloadSetting(path, "K", "d"), ascii.substr(0, 1023));
    EXPECT_EQ(readIniString(path, "Download", "K", ""), ascii.substr(0, 1023));

    // Characters, not bytes: 1100 three-byte characters keep 1023 of them whole.
    std::string wide;
    for (int i = 0; i < 1100; ++i)
        wide += "あ";
    ASSERT_EQ(IniWrite::Saved, writeIniString(path, "Download", "K", wide));
    // 1023 characters of three bytes are 3069 bytes; a cut at 1023 bytes would keep only 341
    // characters.
    EXPECT_EQ(readDownloadSetting(path, "K", "d"), wide.substr(0, 1023 * 3));
}

TEST(DownloadSettings, UnwritableSettingsStillGiveTheValue) {
    TempFolder temp;
    EXPECT_EQ(readDownloadSetting(temp.file("no-folder/SorabitoL6.ini"), "K", "http://default/"), "http://default/");
}

// The import records its addresses in the settings; a settings file it cannot read is left as it is.
TEST(DownloadSettings, UnreadableSettingsAreNeverWrittenOver) {
    for (const test::UnreadableCase& c : test::unreadableCases()) {
        if (!test::canShow(c.kind))
            continue; // root reads the file anyway
        SCOPED_TRACE(c.what);
        TempFolder temp;
        const std::string path = temp.file("SorabitoL6.ini");
        ASSERT_TRUE(test::plantUnreadable(c.kind, path, kSmallFileLimit));
        struct stat before {};
        // lstat describes the name itself, so a symbolic link would be compared as a link and not
        // as its target.
        ASSERT_EQ(::lstat(path.c_str(), &before), 0);
        EXPECT_EQ(readDownloadSetting(path, indexUrlKey(), defaultIndexUrl()), defaultIndexUrl());
        struct stat after {};
        ASSERT_EQ(::lstat(path.c_str(), &after), 0);
        // A new file renamed over the old one would show as another inode; size and mode catch
        // changes made in place.
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_size, before.st_size);
        EXPECT_EQ(after.st_mode, before.st_mode);
    }
}

} // namespace
} // namespace sorabito
