#include "platform/Paths.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace sorabito {
namespace {

TEST(Paths, FolderOfAnExecutablePath) {
    EXPECT_EQ(folderOfPath("/opt/sorabito/bin/sorabito-l6"), "/opt/sorabito/bin/");
    EXPECT_EQ(folderOfPath("/sorabito-l6"), "/");
    EXPECT_EQ(folderOfPath("sorabito-l6"), "");
}

TEST(Paths, FilesLiveBesideTheRunningExecutable) {
    char exe[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    ASSERT_GT(length, 0);
    const std::string self(exe, static_cast<size_t>(length));
    const std::string folder = programFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    EXPECT_EQ(self.rfind(folder, 0), 0u);
    EXPECT_EQ(self.find('/', folder.size()), std::string::npos);
    ASSERT_TRUE(isWritableFolder(folder)) << "the build tree is writable";
    EXPECT_EQ(dataFolder(), folder);
    EXPECT_EQ(settingsFilePath(), folder + "SorabitoL6.ini");
    EXPECT_EQ(historyFilePath(), folder + "SorabitoL6_history.csv");
    EXPECT_EQ(databaseFilePath(), folder + "Loto6data_all.csv");
}

// Tests run as root in CI, which may write anywhere, so the check is handed in.
TEST(Paths, FilesMoveToTheUserFolderOnlyWhenTheProgramFolderIsNotWritable) {
    const std::string user = "/home/u/.local/share/sorabito-l6/";
    std::string asked;
    auto writable = [&](bool answer) {
        return [&asked, answer](const std::string& folder) {
            asked = folder;
            return answer;
        };
    };
    EXPECT_EQ(chooseDataFolder("/opt/l6/", user, writable(true)), "/opt/l6/");
    EXPECT_EQ(asked, "/opt/l6/");
    EXPECT_EQ(chooseDataFolder("/usr/bin/", user, writable(false)), user);
    EXPECT_EQ(chooseDataFolder("", user, writable(true)), user) << "no program folder at all";
}

TEST(Paths, UserDataFolderFollowsXdgDataHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/data/me", "/home/me", "/data/me/sorabito-l6/"},
        {"/data/me/", "/home/me", "/data/me/sorabito-l6/"},
        {nullptr, "/home/me", "/home/me/.local/share/sorabito-l6/"},
        {"", "/home/me", "/home/me/.local/share/sorabito-l6/"},
        {"relative/path", "/home/me", "/home/me/.local/share/sorabito-l6/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(userDataFolderFrom(c.xdg, c.home), c.expected) << (c.xdg ? c.xdg : "(unset)");
}

TEST(Paths, PrivateFolderIsCreatedWithItsParentsForTheOwnerOnly) {
    const std::filesystem::path base =
        std::filesystem::temp_directory_path() / ("sorabito-paths-" + std::to_string(::getpid()));
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base);
    const std::string folder = (base / "share" / "sorabito-l6").string() + "/";
    EXPECT_EQ(makePrivateFolder(folder), FolderCreation::Created);
    struct stat info {};
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat((base / "share").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(makePrivateFolder(folder), FolderCreation::Existed);
    EXPECT_TRUE(isWritableFolder(folder));

    // A file in the way cannot become the folder.
    const std::string blocked = (base / "file").string();
    {
        std::FILE* f = std::fopen(blocked.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
    }
    EXPECT_EQ(makePrivateFolder(blocked + "/sub/"), FolderCreation::Failed);
    EXPECT_FALSE(isWritableFolder(blocked));
    std::filesystem::remove_all(base);
}

TEST(Paths, ShareFolderSitsBesideTheBinFolderOfThePrefix) {
    EXPECT_EQ(shareFolderFor("/usr/bin/"), "/usr/share/sorabito-l6/");
    EXPECT_EQ(shareFolderFor("/opt/l6/bin"), "/opt/l6/share/sorabito-l6/");
    EXPECT_EQ(shareFolderFor("/bin/"), "/share/sorabito-l6/");
}

TEST(Paths, NewDataFolderGetsTheShippedHistoryOnce) {
    test::TempFolder share;
    test::TempFolder data;
    const std::string shipped = "\x89\xf1\x8d\x86,header\r\nrows\r\n";
    test::writeBytes(share.file("Loto6data_all.csv"), shipped);

    EXPECT_TRUE(seedDataFolder(data.folder(), share.folder()));
    EXPECT_EQ(test::readBytes(data.file("Loto6data_all.csv")), shipped);
    EXPECT_FALSE(std::filesystem::exists(data.file("Loto6data_all.csv.tmp")));

    // A database already there, even one that cannot be read, is the user's.
    test::writeBytes(data.file("Loto6data_all.csv"), "mine");
    EXPECT_FALSE(seedDataFolder(data.folder(), share.folder()));
    EXPECT_EQ(test::readBytes(data.file("Loto6data_all.csv")), "mine");
    std::filesystem::remove(data.file("Loto6data_all.csv"));
    std::filesystem::create_directory(data.file("Loto6data_all.csv"));
    EXPECT_FALSE(seedDataFolder(data.folder(), share.folder()));
    EXPECT_TRUE(std::filesystem::is_directory(data.file("Loto6data_all.csv")));

    // A program without the shipped file starts empty, as before.
    test::TempFolder bare;
    EXPECT_FALSE(seedDataFolder(bare.folder(), data.folder() + "no-share/"));
    EXPECT_FALSE(std::filesystem::exists(bare.file("Loto6data_all.csv")));
}

} // namespace
} // namespace sorabito
