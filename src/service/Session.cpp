#include "service/Session.h"

#include "base/FolderLock.h"
#include "base/TemporaryFile.h"
#include "data/GameSpec.h"

#include <sys/stat.h>
#include <unistd.h>

namespace sorabito {

namespace {

// The stores name files by appending to their folder's text, which therefore ends in "/".
std::string folderText(const std::filesystem::path& folder) {
    std::string text = folder.string();
    if (!text.empty() && text.back() != '/')
        text += '/';
    return text;
}

} // namespace

Session::Session(const std::filesystem::path& folder, Clock clock)
    : folder_(folderText(folder)), draws_(folder_.string()), history_((folder_ / gameSpec().historyFileName).string()),
      clock_(std::move(clock)) {
    removeSaveLeftovers(folder_.string());
}

int removeSaveLeftovers(const std::string& folder) {
    // Only while nobody saves: a save holds the lock as long as its temporary file exists.
    FolderLock lock(folder, 0);
    if (!lock.held())
        return 0;
    int removed = removeTemporaryLeftovers(folder);
    // The fixed names earlier versions used.
    for (const std::string_view name :
         {gameSpec().databaseFileName, gameSpec().historyFileName, gameSpec().settingsFileName}) {
        const std::string old = folder + std::string(name) + ".tmp";
        struct stat info {};
        if (::lstat(old.c_str(), &info) == 0 && (S_ISREG(info.st_mode) || S_ISLNK(info.st_mode)) &&
            ::unlink(old.c_str()) == 0)
            ++removed;
    }
    return removed;
}

std::filesystem::path Session::databasePath() const {
    return folder_ / gameSpec().databaseFileName;
}

std::filesystem::path Session::historyPath() const {
    return folder_ / gameSpec().historyFileName;
}

std::filesystem::path Session::settingsPath() const {
    return folder_ / gameSpec().settingsFileName;
}

PredictSettings Session::predictSettings() const {
    return readPredictSettings(settingsPath().string());
}

StatSettings Session::statSettings() const {
    return readStatSettings(settingsPath().string());
}

IniWrite Session::savePredictSettings(const PredictSettings& settings) const {
    return writePredictSettings(settingsPath().string(), settings);
}

IniWrite Session::saveStatSettings(const StatSettings& settings) const {
    return writeStatSettings(settingsPath().string(), settings);
}

} // namespace sorabito
