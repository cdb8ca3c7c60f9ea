#include "service/DrawStore.h"

#include "data/DrawDatabaseFile.h"
#include "import/ImportMessages.h"

namespace sorabito {

// Saves replace the file in one rename, so a plain read never sees half a file.
Expected<void, FileError> DrawStore::load() {
    ReadResult<DrawTable> read = readDrawFile(path_);
    if (!read) {
        table_.clear();
        return read.error();
    }
    table_ = std::move(*read);
    return {};
}

SaveResult DrawStore::merge(const std::vector<DrawRecord>& records) {
    return mergeIntoDatabaseFile(path_, table_, records);
}

ImportOutcome DrawStore::import(ImportRequest request, ImportHost& host) {
    request.databaseFile = path_;
    request.settingsFile = settingsPath_;
    return importResults(request, table_, host);
}

ReadResult<DrawTable> readDrawTableFile(const std::filesystem::path& path) {
    return readDrawFile(path);
}

std::string unreadableDatabaseMessage(const FileError& why) {
    return databaseUnreadableMessage(why);
}

} // namespace sorabito
