/*
 * Tests saving and reading against a real folder, with symlinks, pipes, devices and oversized
 * files standing at the paths used. Temporary names consist of the folder, kTemporaryMarker, the
 * file name, a dot and a suffix, and the tests build the same names by hand to plant obstacles and
 * leftovers. Reads take a size cap and return either the bytes or a fault with a reason and a
 * text.
 */
#include "base/DurableFile.h"
#include "base/TemporaryFile.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace sorabito {
namespace {

using test::readBytes;
using test::TempFolder;
using test::writeBytes;
namespace fs = std::filesystem;

mode_t modeOf(const std::string& path) {
    // Zero-filled, so a failed lstat gives mode 0, which matches neither mode expected below.
    struct stat info {};
    ::lstat(path.c_str(), &info);
    // The mask drops the file type bits and keeps the permission, setuid, setgid and sticky bits.
    return info.st_mode & 07777;
}

// A symlink planted at the temporary name is never followed: its target stays as it was, a fresh name is
// drawn, and the saved file is a regular file.
TEST(TemporaryFile, SymlinkAtTheTemporaryNameIsNotFollowed) {
    TempFolder temp;
    const std::string victim = temp.file("victim");
    writeBytes(victim, "precious");
    const std::string planted = temp.folder() + kTemporaryMarker + "f.csv.aaaaaa";
    ASSERT_EQ(::symlink(victim.c_str(), planted.c_str()), 0);
    int draws = 0;
    // Fixed suffixes make the collision certain: the first draw hits the planted link and the
    // second is free.
    const auto suffixes = [&draws] { return ++draws == 1 ? std::string("aaaaaa") : std::string("bbbbbb"); };

    const TemporaryFile file = createTemporaryFile(temp.folder(), "f.csv", 0600, suffixes);

    // The file is handed back open, and closing it is up to the caller.
    ASSERT_GE(file.fd, 0);
    EXPECT_EQ(draws, 2);
    EXPECT_EQ(file.path, temp.folder() + kTemporaryMarker + "f.csv.bbbbbb");
    ::close(file.fd);
    EXPECT_EQ(readBytes(victim), "precious");
    EXPECT_TRUE(fs::is_symlink(planted));
}

TEST(DurableFile, SavedFileIsRegularAndKeepsItsMode) {
    TempFolder temp;
    fs::permissions(temp.path(), fs::perms::owner_all); // 0700, as the data folder is made
    const std::string path = temp.file("f.csv");
    ASSERT_TRUE(writeFileDurably(path, "new"));
    EXPECT_EQ(modeOf(path), 0600u);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    // Saving again must carry over the 0640 set by hand instead of returning to the 0600 of a new
    // file.
    ASSERT_TRUE(writeFileDurably(path, "again"));
    EXPECT_EQ(modeOf(path), 0640u);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
}

// Leftovers of a killed save are the program's own names only; anything else in the folder stays.
TEST(TemporaryFile, LeftoversOfTheProgramsOwnPatternAreRemoved) {
    TempFolder temp;
    const std::string left = temp.folder() + kTemporaryMarker + "Loto6data_all.csv.x1y2z3";
    writeBytes(left, "half a database");
    writeBytes(temp.file("Loto6data_all.csv"), "kept");
    writeBytes(temp.file("notes.tmp"), "kept");
    // Its name fits the pattern, but it is a folder, so it must neither be removed nor counted.
    fs::create_directory(temp.folder() + kTemporaryMarker + "a-folder");

    EXPECT_EQ(removeTemporaryLeftovers(temp.folder()), 1);
    EXPECT_FALSE(fs::exists(left));
    EXPECT_EQ(readBytes(temp.file("Loto6data_all.csv")), "kept");
    EXPECT_TRUE(fs::exists(temp.file("notes.tmp")));
    EXPECT_TRUE(fs::exists(temp.folder() + kTemporaryMarker + "a-folder"));
}

// Whatever stands at a path, a read ends at once and holds at most the cap in memory.
TEST(ReadFileBytes, NonRegularAndOversizedFilesAreRefusedAtOnce) {
    TempFolder temp;
    const std::string fifo = temp.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string sparse = temp.file("sparse");
    {
        const int fd = ::open(sparse.c_str(), O_WRONLY | O_CREAT, 0600);
        // Multiplying in int64_t matters: the product is 2147483648, one more than a 32-bit int
        // can hold.
        ASSERT_EQ(::ftruncate(fd, int64_t{2} * 1024 * 1024 * 1024), 0); // 2 GB, no block used
        ::close(fd);
    }
    const std::string justOver = temp.file("over");
    // One byte over the cap of 1000 used below.
    writeBytes(justOver, std::string(1001, 'x'));
    struct Case {
        std::string path;
        FileFault reason;
    };
    // Opening a FIFO for reading normally waits for a writer, and /dev/zero never ends, so these
    // must be refused by file type, not by reading until the cap is passed.
    const Case cases[] = {
        {fifo, FileFault::NotRegular},           {"/dev/zero", FileFault::NotRegular},
        {"/dev/urandom", FileFault::NotRegular}, {temp.folder(), FileFault::NotRegular},
        {sparse, FileFault::ExceedSize},         {justOver, FileFault::ExceedSize},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const auto started = std::chrono::steady_clock::now();

        const ReadResult<std::string> read = readFileBytes(c.path, 1000);

        // A read that waits or works through the 2 GB would show up here as lost time.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
        ASSERT_FALSE(read) << "no bytes are handed out";
        EXPECT_EQ(read.error().reason, c.reason);
        EXPECT_FALSE(read.error().text.empty());
    }
    // Exactly 1000 bytes is accepted, so the cap itself is still allowed.
    writeBytes(justOver, std::string(1000, 'x'));
    const ReadResult<std::string> read = readFileBytes(justOver, 1000);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->size(), 1000u);
    const ReadResult<std::string> absent = readFileBytes(temp.file("absent"), 1000);
    ASSERT_FALSE(absent);
    // A missing file has its own reason, so a caller can tell it from one that exists but was
    // refused.
    EXPECT_EQ(absent.error().reason, FileFault::NotExist);
}

} // namespace
} // namespace sorabito
