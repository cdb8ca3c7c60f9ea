#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <climits>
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
    EXPECT_EQ(settingsFilePath(), folder + "SorabitoL6.ini");
    EXPECT_EQ(historyFilePath(), folder + "SorabitoL6_history.csv");
    EXPECT_EQ(databaseFilePath(), folder + "Loto6data_all.csv");
}

} // namespace
} // namespace sorabito
