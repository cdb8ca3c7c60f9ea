#include "base/DurableFile.h"

#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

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
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path()), {}), 1);
    const ReadResult<std::string> bytes = readFileBytes(path);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, std::string("sec\0ond", 7));
    ASSERT_TRUE(writeFileDurably(path, ""));
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
    EXPECT_EQ(readBytes(path), "");
}

TEST(DurableFile, FailureLeavesTheOldFileAndNoTemporaryFile) {
    TempFolder temp;
    const std::string path = temp.file("f.csv");
    writeBytes(path, "old");
    {
        test::FileSizeLimit full(2); // a full disk
        const WriteResult written = writeFileDurably(path, "new and longer");
        ASSERT_FALSE(written);
        EXPECT_EQ(written.error().reason, FileFault::Failed);
        EXPECT_EQ(written.error().systemError, EFBIG);
    }
    EXPECT_EQ(readBytes(path), "old");

    std::filesystem::create_directory(temp.file("dir"));
    const WriteResult onFolder = writeFileDurably(temp.file("dir"), "new");
    ASSERT_FALSE(onFolder);
    EXPECT_EQ(onFolder.error().systemError, EISDIR);
    const WriteResult nowhere = writeFileDurably(temp.file("absent/f"), "new");
    ASSERT_FALSE(nowhere);
    EXPECT_EQ(nowhere.error().systemError, ENOENT);
    EXPECT_EQ(nowhere.error().text, "ファイルまたはフォルダがありません");
    // Only the files the test made are there.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path()), {}), 2);
}

// Each way a read can fail carries its own reason and the cause in the user's words; a missing file is told
// apart from one that is there but unreadable.
TEST(DurableFile, ReadsSayWhyTheyFound) {
    TempFolder temp;
    writeBytes(temp.file("small"), "abc");
    writeBytes(temp.file("big"), std::string(2000000 + 1, 'x'));
    writeBytes(temp.file("closed"), "secret");
    std::filesystem::permissions(temp.file("closed"), std::filesystem::perms::none);
    const bool root = ::geteuid() == 0; // root reads a file whatever its mode
    struct Case {
        std::string path;
        std::optional<FileFault> reason; // none: read
        std::string text;
    };
    const Case cases[] = {
        {temp.file("small"), std::nullopt, ""},
        {temp.file("absent"), FileFault::NotExist, "ファイルまたはフォルダがありません"},
        {temp.file("small/below"), FileFault::Failed, "フォルダではありません"},
        {temp.folder(), FileFault::NotRegular, "通常のファイルではありません (フォルダ・FIFO・デバイスなど)"},
        {temp.file("big"), FileFault::ExceedSize, "ファイルが大きすぎます (上限 2 MB)"},
        {temp.file("closed"), root ? std::nullopt : std::optional(FileFault::Failed),
         root ? "" : "アクセスする権限がありません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const ReadResult<std::string> read = readFileBytes(c.path, 2000000);
        ASSERT_EQ(read.has_value(), !c.reason.has_value());
        if (!c.reason)
            continue;
        EXPECT_EQ(read.error().reason, *c.reason);
        EXPECT_EQ(read.error().text, c.text);
        EXPECT_EQ(withReason("M", read.error()), "M\n理由: " + c.text);
    }
    EXPECT_EQ(withReason("M", FileError{}), "M") << "no cause, no reason line";
}

// A link to a data file stays a link: the file it points to (through a chain, in another folder) is replaced,
// with no temporary file left in either folder. A link to nothing is refused and stays as it was.
TEST(DurableFile, WritesThroughASymbolicLink) {
    namespace fs = std::filesystem;
    TempFolder data;
    TempFolder elsewhere;
    const std::string target = elsewhere.file("real.csv");
    writeBytes(target, "old");
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    fs::create_symlink(target, data.file("middle"));
    fs::create_symlink("middle", data.file("f.csv")); // relative, through a second link
    fs::create_symlink(elsewhere.file("absent.csv"), data.file("dangling.csv"));

    ASSERT_TRUE(writeFileDurably(data.file("f.csv"), "new"));
    ASSERT_TRUE(appendFileDurably(data.file("f.csv"), "+more"));
    EXPECT_TRUE(fs::is_symlink(data.file("f.csv")));
    EXPECT_TRUE(fs::is_symlink(data.file("middle")));
    EXPECT_EQ(readBytes(target), "new+more");
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(std::distance(fs::directory_iterator(data.path()), {}), 3);
    EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere.path()), {}), 1);

    for (const auto& write : {+[](const std::string& p) { return writeFileDurably(p, "x"); },
                              +[](const std::string& p) { return appendFileDurably(p, "x"); }}) {
        const WriteResult refused = write(data.file("dangling.csv"));
        ASSERT_FALSE(refused);
        EXPECT_EQ(refused.error().text, "リンク先のファイルがありません (壊れたシンボリックリンク)");
        EXPECT_TRUE(fs::is_symlink(data.file("dangling.csv")));
        EXPECT_FALSE(fs::exists(elsewhere.file("absent.csv")));
    }
}

// Appending adds to what is there and never replaces it; a new file gets the mode asked for whatever the
// umask; an append that fails midway leaves the file at its old length.
TEST(DurableFile, AppendsKeepWhatIsThereAndNothingHalfWritten) {
    TempFolder temp;
    const std::string path = temp.file("side.csv");
    const mode_t previous = ::umask(0077);
    const WriteResult created = appendFileDurably(path, "one\r\n", 0644);
    ::umask(previous);
    ASSERT_TRUE(created);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u);
    ASSERT_TRUE(appendFileDurably(path, "two\r\n", 0600));
    EXPECT_EQ(readBytes(path), "one\r\ntwo\r\n");
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u) << "an existing file keeps its mode";
    {
        test::FileSizeLimit full(14); // room for part of the next line only
        const WriteResult failed = appendFileDurably(path, "three\r\n");
        ASSERT_FALSE(failed);
        EXPECT_EQ(failed.error().systemError, EFBIG);
    }
    EXPECT_EQ(readBytes(path), "one\r\ntwo\r\n");
    const WriteResult onFolder = appendFileDurably(temp.folder(), "x");
    ASSERT_FALSE(onFolder);
    EXPECT_EQ(onFolder.error().systemError, EISDIR);
}

} // namespace
} // namespace sorabito
