#include "data/DataFiles.h"

#include "data/GameSpec.h"

#include <string>

namespace sorabito {

DataFiles dataFilesIn(const std::filesystem::path& folder) {
    const GameSpec& spec = gameSpec();
    const std::filesystem::path database = folder / spec.databaseFileName;
    return {folder, database, folder / spec.historyFileName, folder / spec.settingsFileName,
            unreadLinesFileOf(database)};
}

std::filesystem::path unreadLinesFileOf(const std::filesystem::path& database) {
    return database.parent_path() / gameSpec().unreadLinesFileName;
}

std::filesystem::path historyUnreadFileFor(const std::filesystem::path& history) {
    return history.parent_path() / (std::string(gameSpec().productCode) + "_history_unread.csv");
}

} // namespace sorabito
