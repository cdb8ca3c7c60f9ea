#include "base/DurableFile.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace sorabito {
namespace {

using test::readBytes;
using test::TempFolder;
using test::writeBytes;

TEST(DurableFile, WritesAndReplacesWithoutLeavingTheTemporaryFile) {
    TempFolder temp;
    const std::string path = temp.file("f.csv");
    ASSERT_TRUE(writeFileDurably(path, "first"));
    ASSERT_TRUE(writeFileDurably(path, std::string("sec\0ond", 7)));
    EXPECT_EQ(readBytes(path), std::string("sec\0ond", 7));
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    std::string bytes;
    ASSERT_TRUE(readWholeFile(path, bytes));
    EXPECT_EQ(bytes, std::string("sec\0ond", 7));
    ASSERT_TRUE(writeFileDurably(path, ""));
    EXPECT_TRUE(fileExists(path));
    EXPECT_EQ(readBytes(path), "");
}

TEST(DurableFile, FailureLeavesTheOldFileAndNoTemporaryFile) {
    TempFolder temp;
    const std::string path = temp.file("f.csv");
    writeBytes(path, "old");
    std::filesystem::create_directory(temp.file("f.csv.tmp"));
    EXPECT_FALSE(writeFileDurably(path, "new"));
    EXPECT_EQ(readBytes(path), "old");

    std::filesystem::create_directory(temp.file("dir"));
    EXPECT_FALSE(writeFileDurably(temp.file("dir"), "new"));
    EXPECT_FALSE(std::filesystem::exists(temp.file("dir.tmp")));
    EXPECT_FALSE(writeFileDurably(temp.file("absent/f"), "new"));
}

TEST(DurableFile, SmallFileHelpers) {
    TempFolder temp;
    std::string bytes = "stale";
    EXPECT_FALSE(readWholeFile(temp.file("absent"), bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(fileExists(temp.file("absent")));
    EXPECT_FALSE(fileExists(temp.folder()));

    writeBytes(temp.file("a"), "A");
    writeBytes(temp.file("b"), "B");
    ASSERT_TRUE(moveFileReplacing(temp.file("a"), temp.file("b")));
    EXPECT_FALSE(fileExists(temp.file("a")));
    EXPECT_EQ(readBytes(temp.file("b")), "A");
    EXPECT_FALSE(moveFileReplacing(temp.file("a"), temp.file("b")));
    EXPECT_TRUE(removeFile(temp.file("b")));
    EXPECT_FALSE(removeFile(temp.file("b")));
}

} // namespace
} // namespace sorabito
