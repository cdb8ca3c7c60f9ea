#include "platform/Paths.h"

#include "data/GameSpec.h"

#include <climits>
#include <unistd.h>

namespace sorabito {

std::string folderOfPath(const std::string& executablePath) {
    auto slash = executablePath.find_last_of('/');
    if (slash == std::string::npos)
        return {};
    std::string folder = executablePath.substr(0, slash);
    if (folder.empty() || folder.back() != '/')
        folder.push_back('/');
    return folder;
}

std::string programFolder() {
    char buffer[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0)
        return {};
    return folderOfPath(std::string(buffer, static_cast<size_t>(length)));
}

std::string settingsFilePathIn(const std::string& folder) {
    return folder + std::string(gameSpec().productCode) + ".ini";
}

std::string historyFilePathIn(const std::string& folder) {
    return folder + std::string(gameSpec().productCode) + "_history.csv";
}

std::string databaseFilePathIn(const std::string& folder) {
    return folder + std::string(gameSpec().databaseFileName);
}

std::string settingsFilePath() {
    return settingsFilePathIn(programFolder());
}

std::string historyFilePath() {
    return historyFilePathIn(programFolder());
}

std::string databaseFilePath() {
    return databaseFilePathIn(programFolder());
}

} // namespace sorabito
