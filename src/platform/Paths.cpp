/*
 * Decides where the program keeps its data and prepares that folder. locateDataFolder prefers the
 * executable's own folder when it is writable; otherwise checkUserDataFolder derives one from the
 * environment, makePrivateFolder creates it, and seedDataFolder copies the shipped draw history
 * into it if it is new. The environment is checked before anything is created, so a bad setting
 * leaves nothing on disk. The messages are Japanese text meant for the user.
 */
#include "platform/Paths.h"

#include "base/DurableFile.h"
#include "base/FolderLock.h"
#include "base/SystemErrorText.h"
#include "data/DataFiles.h"
#include "data/DrawDatabaseFile.h"
#include "data/Format.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace sorabito {

namespace {

constexpr const char* kFolderName = "sorabito-l6";

// Folders no user's data belongs in: the root, and the system's device, process and runtime trees.
bool isSystemFolder(const std::filesystem::path& real) {
    // Expects a canonical path; a symlink or ".." would slip past these comparisons.
    if (real == real.root_path())
        return true;
    for (const char* top : {"/dev", "/proc", "/sys", "/run"}) {
        const std::filesystem::path tree(top);
        // Compares whole path components, not characters: "/dev/shm" lies in the "/dev" tree,
        // "/devices" does not. The tree itself matches too.
        if (std::mismatch(tree.begin(), tree.end(), real.begin(), real.end()).first == tree.end())
            return true;
    }
    return false;
}

bool isDirectory(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A folder as the messages show it: with its closing "/".
std::string shownFolder(const std::filesystem::path& folder) {
    return (folder / "").native();
}

std::filesystem::path shareFolder() {
    return shareFolderFor(programFolder());
}

} // namespace

std::filesystem::path folderOfPath(const std::filesystem::path& executablePath) {
    return executablePath.parent_path();
}

std::filesystem::path programFolder() {
    char buffer[PATH_MAX];
    // readlink writes no terminator, so the string is built from the returned length. On failure
    // the empty path makes chooseDataFolder turn to the user's folder.
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0)
        return {};
    return folderOfPath(std::string(buffer, static_cast<size_t>(length)));
}

std::filesystem::path chooseDataFolder(const std::filesystem::path& programFolder,
                                       const std::filesystem::path& userFolder,
                                       const std::function<bool(const std::filesystem::path&)>& writable) {
    if (!programFolder.empty() && writable(programFolder))
        return programFolder;
    return userFolder;
}

DataFolder checkUserDataFolder(const char* xdgDataHome, const char* home) {
    DataFolder result;
    // Unset and empty both mean "use HOME". A value that is set but unusable ends in an error
    // instead of falling back, so data never lands in a place the user did not choose.
    if (xdgDataHome && xdgDataHome[0] != '\0') {
        const std::string xdg = xdgDataHome;
        struct stat info {};
        // Filled inside the condition of the canonical() branch, whose comma expression assigns
        // the path and then tests the error; the branches after it depend on that order. Write
        // access to the parent matters only while the program's folder is still missing, because
        // an existing one needs no creating.
        std::filesystem::path real;
        if (xdg[0] != '/')
            result.error =
                "XDG_DATA_HOME (" + xdg +
                ") が絶対パスではありません。/ で始まるフォルダを設定するか、XDG_DATA_HOME を外してください。";
        else if (::stat(xdg.c_str(), &info) != 0)
            result.error =
                "XDG_DATA_HOME (" + xdg + ") のフォルダがありません。フォルダを作成するか、設定を直してください。";
        else if (!S_ISDIR(info.st_mode))
            result.error =
                "XDG_DATA_HOME (" + xdg + ") はフォルダではありません。フォルダを指すように設定してください。";
        else if (std::error_code error; (real = std::filesystem::canonical(xdg, error)), error)
            result.error =
                "XDG_DATA_HOME (" + xdg + ") のフォルダを開けませんでした。\n理由: " + systemErrorText(error.value());
        else if (isSystemFolder(real))
            result.error =
                "XDG_DATA_HOME (" + xdg +
                ") はデータを置けるフォルダではありません (/ と /dev・/proc・/sys・/run の中には作りません)。"
                "\nホームの中のフォルダを設定するか、XDG_DATA_HOME を外してください。";
        else if (!isDirectory(real / kFolderName) && ::access(real.c_str(), W_OK | X_OK) != 0) // to create it in
            result.error = "XDG_DATA_HOME (" + xdg + ") に書き込めません。\n理由: " + systemErrorText(errno) +
                           "\n書き込めるフォルダを設定するか、XDG_DATA_HOME を外してください。";
        else
            result.folder = real / kFolderName;
        return result;
    }
    const std::string homeText = home ? home : "";
    // Refuses a relative home and one made of slashes alone: "/" and "///" both name the root.
    if (homeText.empty() || homeText[0] != '/' || homeText.find_first_not_of('/') == std::string::npos) {
        result.error = "ホームフォルダが分からないため、データフォルダを作れません (HOME が未設定か不正です)。\n"
                       "HOME または XDG_DATA_HOME を設定してください。";
        return result;
    }
    if (!isDirectory(homeText)) {
        result.error = "ホームフォルダ (" + homeText +
                       ") がありません。\nHOME または XDG_DATA_HOME を、あるフォルダに設定してください。";
        return result;
    }
    // The home as it really is ("/." and a link to "/" are the root): never the root or a system tree.
    std::error_code error;
    const std::filesystem::path realHome = std::filesystem::canonical(homeText, error);
    if (error || isSystemFolder(realHome)) {
        result.error = "ホームフォルダが分からないため、データフォルダを作れません (HOME が未設定か不正です)。\n"
                       "HOME または XDG_DATA_HOME を設定してください。";
        return result;
    }
    // ".local" and "share" need not exist yet; makePrivateFolder creates the missing levels.
    result.folder = realHome / ".local" / "share" / kFolderName;
    return result;
}

std::string openFolderWarning(const std::filesystem::path& folder) {
    struct stat info {};
    // 0022 holds the write bits of group and others: mode 0775 leaves 0020 and warns, 0755 leaves
    // 0 and does not. A folder that cannot be examined gives no warning.
    if (::stat(folder.c_str(), &info) != 0 || (info.st_mode & 0022) == 0)
        return {};
    return "データフォルダ (" + shownFolder(folder) + ") はほかのユーザーも書き込めます (モード " +
           formatText("%03o", static_cast<unsigned>(info.st_mode & 0777)) +
           ")。\nほかのユーザーがデータを書き換えられるため、chmod 700 で閉じることをお勧めします。";
}

DataFolder locateDataFolder() {
    DataFolder result;
    // The user folder is passed as empty, so an empty result means the program folder is not
    // writable. The environment is looked at only then, and a portable copy runs even with a
    // broken HOME.
    result.folder = chooseDataFolder(programFolder(), {}, isWritableFolder);
    if (result.folder.empty()) {
        result = checkUserDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
        if (!result.error.empty())
            return result;
        const FolderCreation made = makePrivateFolder(result.folder);
        if (made == FolderCreation::Failed) {
            result.error = "データフォルダ (" + shownFolder(result.folder) + ") を作れませんでした。";
            return result;
        }
        // Only a new folder is seeded, so a database the user removed from an existing one does
        // not come back. The outcome is not examined: without a shipped history the program starts
        // with none.
        if (made == FolderCreation::Created)
            seedDataFolder(result.folder, shareFolder());
    }
    result.warning = openFolderWarning(result.folder);
    return result;
}

bool isWritableFolder(const std::filesystem::path& folder) {
    // Creating an entry in a folder takes both write and search permission on it.
    return isDirectory(folder) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

FolderCreation makePrivateFolder(const std::filesystem::path& folder) {
    if (folder.empty())
        return FolderCreation::Failed;
    // A folder that is already there keeps its mode; openFolderWarning reports one that is too
    // open.
    if (isDirectory(folder))
        return FolderCreation::Existed;
    // Every missing level, from the top down.
    std::filesystem::path level;
    for (const std::filesystem::path& part : folder) {
        level /= part;
        // The root is never created, and a trailing "/" yields an empty last part that names no
        // new level.
        if (part.empty() || level == level.root_path())
            continue;
        // EEXIST is normal for the upper levels, such as "/home". It is also what a plain file in
        // the way gives, which the directory check after the loop catches.
        if (::mkdir(level.c_str(), 0700) != 0 && errno != EEXIST)
            return FolderCreation::Failed;
    }
    if (!isDirectory(folder))
        return FolderCreation::Failed;
    ::chmod(folder.c_str(), 0700);
    return FolderCreation::Created;
}

std::filesystem::path shareFolderFor(const std::filesystem::path& programFolder) {
    // <prefix>/bin -> <prefix>/share/sorabito-l6
    std::filesystem::path prefix = programFolder;
    if (!prefix.has_filename())
        prefix = prefix.parent_path(); // "/usr/bin/" names the same folder as "/usr/bin"
    prefix = prefix.parent_path();
    // An empty program folder or a bare "bin" has no parent; "/" keeps the result absolute.
    if (prefix.empty())
        prefix = "/";
    return prefix / "share" / kFolderName;
}

bool seedDataFolder(const std::filesystem::path& dataFolder, const std::filesystem::path& shareFolder) {
    const std::filesystem::path target = dataFilesIn(dataFolder).database;
    struct stat info {};
    // lstat does not follow links, so even a dangling symlink counts as something already in
    // place.
    if (::lstat(target.c_str(), &info) == 0)
        return false;
    // Read before the lock is taken, so nothing is locked when there is no history to copy; the
    // limit bounds what is loaded into memory.
    const ReadResult<std::string> bytes = readFileBytes(dataFilesIn(shareFolder).database, kDrawDatabaseLimit);
    if (!bytes)
        return false;
    // The folder was just made and nothing else knows it yet, but a save always holds its folder's lock.
    FolderLock lock(dataFolder);
    return lock.held() && writeFileDurably(target, *bytes).has_value();
}

} // namespace sorabito
