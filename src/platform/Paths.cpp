#include "platform/Paths.h"

#include "base/DurableFile.h"
#include "data/DrawDatabaseFile.h"
#include "data/GameSpec.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace sorabito {

namespace {

constexpr const char* kFolderName = "sorabito-l6";

std::string withSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/')
        folder.push_back('/');
    return folder;
}

bool isDirectory(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

std::filesystem::path folderOfPath(const std::filesystem::path& executablePath) {
    const std::string& text = executablePath.native();
    auto slash = text.find_last_of('/');
    if (slash == std::string::npos)
        return {};
    return withSlash(text.substr(0, slash));
}

std::filesystem::path programFolder() {
    char buffer[PATH_MAX];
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

std::filesystem::path userDataFolderFrom(const char* xdgDataHome, const char* home) {
    std::string base;
    if (xdgDataHome && xdgDataHome[0] == '/')
        base = xdgDataHome;
    else
        base = std::string(home ? home : "") + "/.local/share";
    return withSlash(base) + kFolderName + "/";
}

DataFolder checkUserDataFolder(const char* xdgDataHome, const char* home) {
    DataFolder result;
    if (xdgDataHome && xdgDataHome[0] != '\0') {
        const std::string xdg = xdgDataHome;
        struct stat info {};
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
        else
            result.folder = withSlash(xdg) + kFolderName + "/";
        return result;
    }
    const std::string homeText = home ? home : "";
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
    result.folder = withSlash(homeText) + ".local/share/" + kFolderName + "/";
    return result;
}

std::string openFolderWarning(const std::filesystem::path& folder) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || (info.st_mode & 0022) == 0)
        return {};
    char mode[8];
    std::snprintf(mode, sizeof mode, "%03o", static_cast<unsigned>(info.st_mode & 0777));
    return "データフォルダ (" + folder.native() + ") はほかのユーザーも書き込めます (モード " + mode +
           ")。\nほかのユーザーがデータを書き換えられるため、chmod 700 で閉じることをお勧めします。";
}

DataFolder locateDataFolder() {
    const std::filesystem::path program = programFolder();
    DataFolder result;
    if (!program.empty() && isWritableFolder(program)) {
        result.folder = program;
    } else {
        result = checkUserDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
        if (!result.error.empty())
            return result;
        const FolderCreation made = makePrivateFolder(result.folder);
        if (made == FolderCreation::Failed) {
            result.error = "データフォルダ (" + result.folder.native() + ") を作れませんでした。";
            return result;
        }
        if (made == FolderCreation::Created)
            seedDataFolder(result.folder, shareFolder());
    }
    result.warning = openFolderWarning(result.folder);
    return result;
}

std::filesystem::path userDataFolder() {
    return userDataFolderFrom(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

bool isWritableFolder(const std::filesystem::path& folder) {
    return isDirectory(folder) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

FolderCreation makePrivateFolder(const std::filesystem::path& folder) {
    if (folder.empty())
        return FolderCreation::Failed;
    if (isDirectory(folder))
        return FolderCreation::Existed;
    // Every missing level, from the top down.
    std::string path = withSlash(folder.native());
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        const std::string level = path.substr(0, slash);
        if (::mkdir(level.c_str(), 0700) != 0 && errno != EEXIST)
            return FolderCreation::Failed;
    }
    if (!isDirectory(folder))
        return FolderCreation::Failed;
    ::chmod(folder.c_str(), 0700);
    return FolderCreation::Created;
}

std::filesystem::path dataFolder() {
    return locateDataFolder().folder;
}

std::filesystem::path shareFolderFor(const std::filesystem::path& programFolder) {
    std::string folder = withSlash(programFolder.native());
    // <prefix>/bin/ -> <prefix>/
    folder.pop_back();
    const auto slash = folder.find_last_of('/');
    const std::string prefix = slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
    return (prefix.empty() ? std::string("/") : prefix) + "share/" + kFolderName + "/";
}

std::filesystem::path shareFolder() {
    return shareFolderFor(programFolder());
}

bool seedDataFolder(const std::filesystem::path& dataFolder, const std::filesystem::path& shareFolder) {
    const std::string target = databaseFilePathIn(dataFolder);
    struct stat info {};
    if (::lstat(target.c_str(), &info) == 0)
        return false;
    std::string bytes;
    if (readFileBytes(databaseFilePathIn(shareFolder), bytes, kDrawDatabaseLimit) != ReadStatus::Ok)
        return false;
    return writeFileDurably(target, bytes).ok();
}

std::filesystem::path settingsFilePathIn(const std::filesystem::path& folder) {
    return folder / gameSpec().settingsFileName;
}

std::filesystem::path historyFilePathIn(const std::filesystem::path& folder) {
    return folder / gameSpec().historyFileName;
}

std::filesystem::path databaseFilePathIn(const std::filesystem::path& folder) {
    return folder / gameSpec().databaseFileName;
}

std::filesystem::path settingsFilePath() {
    return settingsFilePathIn(dataFolder());
}

std::filesystem::path historyFilePath() {
    return historyFilePathIn(dataFolder());
}

std::filesystem::path databaseFilePath() {
    return databaseFilePathIn(dataFolder());
}

} // namespace sorabito
