#include "service/Session.h"

#include "base/FolderLock.h"
#include "base/TemporaryFile.h"

#include <sys/stat.h>
#include <unistd.h>

namespace sorabito {

namespace {

// Returns how many files went.
int removeSaveLeftovers(const DataFiles& files) {
    // Only while nobody saves: a save holds the lock as long as its temporary file exists.
    FolderLock lock(files.folder, 0);
    if (!lock.held())
        return 0;
    int removed = removeTemporaryLeftovers(files.folder);
    // The fixed names earlier versions used.
    for (std::filesystem::path old : files.all()) {
        old += kOldTemporaryEnding;
        struct stat info {};
        if (::lstat(old.c_str(), &info) == 0 && (S_ISREG(info.st_mode) || S_ISLNK(info.st_mode)) &&
            ::unlink(old.c_str()) == 0)
            ++removed;
    }
    return removed;
}

} // namespace

Session::Session(const std::filesystem::path& folder, Clock clock)
    : files_(dataFilesIn(folder)), draws_(files_.database, files_.settings, clock), history_(files_.history),
      clock_(std::move(clock)) {
    removeSaveLeftovers(files_);
}

PredictSettings Session::predictSettings() const {
    return readPredictSettings(files_.settings);
}

StatSettings Session::statSettings() const {
    return readStatSettings(files_.settings);
}

IniWrite Session::savePredictSettings(const PredictSettings& settings) const {
    return writePredictSettings(files_.settings, settings);
}

IniWrite Session::saveStatSettings(const StatSettings& settings) const {
    return writeStatSettings(files_.settings, settings);
}

} // namespace sorabito
