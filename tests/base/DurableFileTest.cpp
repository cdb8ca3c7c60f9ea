#include "base/DurableFile.h"

#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

namespace sorabito {
namespace {

using test::readBytes;
using test::TempFolder;
using test::writeBytes;

TEST(DurableFile, WritesAndReplacesWithoutLeavingTheTemporaryFile) {
    TempFolder temp;
    const std::string path = temp.file("f.csv");
    ASSERT_TRUE(writeFileDurably(path, "first").ok());
    ASSERT_TRUE(writeFileDurably(path, std::string("sec\0ond", 7)).ok());
    EXPECT_EQ(readBytes(path), std::string("sec\0ond", 7));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path()), {}), 1);
    std::string bytes;
    ASSERT_TRUE(readWholeFile(path, bytes));
    EXPECT_EQ(bytes, std::string("sec\0ond", 7));
    ASSERT_TRUE(writeFileDurably(path, "").ok());
    EXPECT_TRUE(fileExists(path));
    EXPECT_EQ(readBytes(path), "");
}

TEST(DurableFile, FailureLeavesTheOldFileAndNoTemporaryFile) {
    TempFolder temp;
    const std::string path = temp.file("f.csv");
    writeBytes(path, "old");
    {
        test::FileSizeLimit full(2); // a full disk
        const FileError error = writeFileDurably(path, "new and longer");
        EXPECT_EQ(error.kind, FileError::Kind::System);
        EXPECT_EQ(error.error, EFBIG);
    }
    EXPECT_EQ(readBytes(path), "old");

    std::filesystem::create_directory(temp.file("dir"));
    const FileError onFolder = writeFileDurably(temp.file("dir"), "new");
    EXPECT_EQ(onFolder.error, EISDIR);
    const FileError nowhere = writeFileDurably(temp.file("absent/f"), "new");
    EXPECT_EQ(nowhere.error, ENOENT);
    EXPECT_EQ(fileErrorText(nowhere), "ファイルまたはフォルダがありません");
    // Only the files the test made are there.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path()), {}), 2);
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
