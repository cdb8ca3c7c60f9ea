#include "platform/Paths.h"

#include "base/DurableFile.h"
#include "data/GameSpec.h"

#include <cerrno>
#include <climits>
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

std::string folderOfPath(const std::string& executablePath) {
    auto slash = executablePath.find_last_of('/');
    if (slash == std::string::npos)
        return {};
    return withSlash(executablePath.substr(0, slash));
}

std::string programFolder() {
    char buffer[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0)
        return {};
    return folderOfPath(std::string(buffer, static_cast<size_t>(length)));
}

std::string chooseDataFolder(const std::string& programFolder, const std::string& userFolder,
                             const std::function<bool(const std::string&)>& writable) {
    if (!programFolder.empty() && writable(programFolder))
        return programFolder;
    return userFolder;
}

std::string userDataFolderFrom(const char* xdgDataHome, const char* home) {
    std::string base;
    if (xdgDataHome && xdgDataHome[0] == '/')
        base = xdgDataHome;
    else
        base = std::string(home ? home : "") + "/.local/share";
    return withSlash(base) + kFolderName + "/";
}

std::string userDataFolder() {
    return userDataFolderFrom(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

bool isWritableFolder(const std::string& folder) {
    return isDirectory(folder) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

FolderCreation makePrivateFolder(const std::string& folder) {
    if (folder.empty())
        return FolderCreation::Failed;
    if (isDirectory(folder))
        return FolderCreation::Existed;
    // Every missing level, from the top down.
    std::string path = withSlash(folder);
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

std::string dataFolder() {
    const std::string chosen = chooseDataFolder(programFolder(), userDataFolder(), isWritableFolder);
    if (chosen != programFolder() && makePrivateFolder(chosen) == FolderCreation::Created)
        seedDataFolder(chosen, shareFolder());
    return chosen;
}

std::string shareFolderFor(const std::string& programFolder) {
    std::string folder = withSlash(programFolder);
    // <prefix>/bin/ -> <prefix>/
    folder.pop_back();
    const auto slash = folder.find_last_of('/');
    const std::string prefix = slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
    return (prefix.empty() ? std::string("/") : prefix) + "share/" + kFolderName + "/";
}

std::string shareFolder() {
    return shareFolderFor(programFolder());
}

bool seedDataFolder(const std::string& dataFolder, const std::string& shareFolder) {
    const std::string target = databaseFilePathIn(dataFolder);
    struct stat info {};
    if (::lstat(target.c_str(), &info) == 0)
        return false;
    std::string bytes;
    if (readFileBytes(databaseFilePathIn(shareFolder), bytes) != ReadStatus::Ok)
        return false;
    return writeFileDurably(target, bytes);
}

std::string settingsFilePathIn(const std::string& folder) {
    return folder + std::string(gameSpec().settingsFileName);
}

std::string historyFilePathIn(const std::string& folder) {
    return folder + std::string(gameSpec().historyFileName);
}

std::string databaseFilePathIn(const std::string& folder) {
    return folder + std::string(gameSpec().databaseFileName);
}

std::string settingsFilePath() {
    return settingsFilePathIn(dataFolder());
}

std::string historyFilePath() {
    return historyFilePathIn(dataFolder());
}

std::string databaseFilePath() {
    return databaseFilePathIn(dataFolder());
}

} // namespace sorabito
