#include "platform/Paths.h"
#include "support/FixtureHome.h"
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
    EXPECT_EQ(folderOfPath("/opt/sorabito/bin/sorabito-l6"), "/opt/sorabito/bin");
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
    EXPECT_EQ(self.rfind(folder + "/", 0), 0u);
    EXPECT_EQ(self.find('/', folder.size() + 1), std::string::npos);
    ASSERT_TRUE(isWritableFolder(folder)) << "the build tree is writable";
    const DataFolder data = locateDataFolder();
    EXPECT_EQ(data.folder, folder);
    EXPECT_TRUE(data.error.empty()) << data.error;
}

// Tests run as root in CI, which may write anywhere, so the check is handed in.
TEST(Paths, FilesMoveToTheUserFolderOnlyWhenTheProgramFolderIsNotWritable) {
    const std::string user = "/home/u/.local/share/sorabito-l6";
    std::string asked;
    auto writable = [&](bool answer) {
        return [&asked, answer](const std::filesystem::path& folder) {
            asked = folder;
            return answer;
        };
    };
    EXPECT_EQ(chooseDataFolder("/opt/l6", user, writable(true)), "/opt/l6");
    EXPECT_EQ(asked, "/opt/l6");
    EXPECT_EQ(chooseDataFolder("/usr/bin", user, writable(false)), user);
    EXPECT_EQ(chooseDataFolder("", user, writable(true)), user) << "no program folder at all";
}

TEST(Paths, UserDataFolderFollowsXdgDataHome) {
    test::TempFolder data;
    test::TempFolder home;
    const std::string xdg = data.path().string();
    const std::string me = home.path().string();
    struct Case {
        std::string xdg;
        const char* home;
        std::string expected;
    } cases[] = {
        {xdg, me.c_str(), xdg + "/sorabito-l6"},
        {xdg + "/", nullptr, xdg + "/sorabito-l6"},
        {"", me.c_str(), me + "/.local/share/sorabito-l6"},
    };
    for (const Case& c : cases) {
        const DataFolder found = checkUserDataFolder(c.xdg.c_str(), c.home);
        EXPECT_EQ(found.folder, c.expected) << c.xdg;
        EXPECT_TRUE(found.error.empty()) << found.error;
    }
    EXPECT_EQ(checkUserDataFolder(nullptr, me.c_str()).folder, me + "/.local/share/sorabito-l6");
}

// Nothing is ever created outside a sane home: without one, or with an unusable XDG_DATA_HOME, the program
// stops with a message that names what to set.
TEST(Paths, NoFolderOutsideASaneHome) {
    test::TempFolder temp;
    const std::string file = temp.file("plain-file");
    test::writeBytes(file, "not a folder");
    const std::string linkToRoot = temp.file("root-link");
    std::filesystem::create_symlink("/", linkToRoot);
    const char* notHere = "はデータを置けるフォルダではありません";
    struct Case {
        const char* xdg;
        const char* home;
        const char* says;
    } cases[] = {
        {nullptr, nullptr, "HOME または XDG_DATA_HOME を設定してください"},
        {"", "", "HOME または XDG_DATA_HOME を設定してください"},
        {nullptr, "/", "HOME または XDG_DATA_HOME を設定してください"},
        {nullptr, "relative/home", "HOME または XDG_DATA_HOME を設定してください"},
        {nullptr, "/no/such/home", "ホームフォルダ (/no/such/home) がありません"},
        {"relative/path", "/root", "XDG_DATA_HOME (relative/path) が絶対パスではありません"},
        {file.c_str(), "/root", "はフォルダではありません"},
        {"/no/such/data", "/root", "XDG_DATA_HOME (/no/such/data) のフォルダがありません"},
        // The root and the system's trees, however they are spelt.
        {nullptr, "/.", "HOME または XDG_DATA_HOME を設定してください"},
        {nullptr, "/tmp/..", "HOME または XDG_DATA_HOME を設定してください"},
        {nullptr, linkToRoot.c_str(), "HOME または XDG_DATA_HOME を設定してください"},
        {nullptr, "/proc", "HOME または XDG_DATA_HOME を設定してください"},
        {"/", "/root", notHere},
        {"/dev", "/root", notHere},
        {"/proc", "/root", notHere},
        {"/proc/self", "/root", notHere},
        {"/sys", "/root", notHere},
        {"/run", "/root", notHere},
        {linkToRoot.c_str(), "/root", notHere},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " / " + (c.home ? c.home : "(unset)"));
        const DataFolder found = checkUserDataFolder(c.xdg, c.home);
        EXPECT_TRUE(found.folder.empty()) << found.folder;
        EXPECT_NE(found.error.find(c.says), std::string::npos) << found.error;
    }
    for (const char* outside : {"/.local/share/sorabito-l6", "/sorabito-l6", "/dev/sorabito-l6"})
        EXPECT_FALSE(std::filesystem::exists(outside)) << outside;
}

TEST(Paths, FolderOpenToOtherUsersIsUsedOnlyAfterAWarning) {
    test::TempFolder temp;
    ::chmod(temp.path().c_str(), 0700);
    EXPECT_EQ(openFolderWarning(temp.folder()), "");
    ::chmod(temp.path().c_str(), 0777);
    const std::string warning = openFolderWarning(temp.folder());
    EXPECT_NE(warning.find("ほかのユーザーも書き込めます (モード 777)"), std::string::npos) << warning;
    ::chmod(temp.path().c_str(), 0775);
    EXPECT_NE(openFolderWarning(temp.folder()).find("(モード 775)"), std::string::npos);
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
    EXPECT_EQ(shareFolderFor("/usr/bin/"), "/usr/share/sorabito-l6");
    EXPECT_EQ(shareFolderFor("/opt/l6/bin"), "/opt/l6/share/sorabito-l6");
    EXPECT_EQ(shareFolderFor("/bin/"), "/share/sorabito-l6");
}

TEST(Paths, NewDataFolderGetsTheShippedHistoryOnce) {
    test::FixtureHome share;
    test::FixtureHome data;
    const std::filesystem::path shipped = share.files().database;
    const std::filesystem::path database = data.files().database;
    const std::string bytes = "\x89\xf1\x8d\x86,header\r\nrows\r\n";
    test::writeBytes(shipped, bytes);

    EXPECT_TRUE(seedDataFolder(data.path(), share.path()));
    EXPECT_EQ(test::readBytes(database), bytes);
    EXPECT_FALSE(std::filesystem::exists(database.string() + std::string(kOldTemporaryEnding)));

    // A database already there, even one that cannot be read, is the user's.
    test::writeBytes(database, "mine");
    EXPECT_FALSE(seedDataFolder(data.path(), share.path()));
    EXPECT_EQ(test::readBytes(database), "mine");
    std::filesystem::remove(database);
    std::filesystem::create_directory(database);
    EXPECT_FALSE(seedDataFolder(data.path(), share.path()));
    EXPECT_TRUE(std::filesystem::is_directory(database));

    // A program without the shipped file starts empty, as before.
    test::FixtureHome bare;
    EXPECT_FALSE(seedDataFolder(bare.path(), data.path() / "no-share"));
    EXPECT_FALSE(std::filesystem::exists(bare.files().database));
}

} // namespace
} // namespace sorabito
