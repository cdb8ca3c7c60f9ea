#include "data/DataFiles.h"

#include "data/GameSpec.h"

#include <string>

namespace sorabito {

DataFiles dataFilesIn(const std::filesystem::path& folder) {
    const GameSpec& spec = gameSpec();
    return {folder, folder / spec.databaseFileName, folder / spec.historyFileName, folder / spec.settingsFileName};
}

std::filesystem::path historyUnreadFileFor(const std::filesystem::path& history) {
    return history.parent_path() / (std::string(gameSpec().productCode) + "_history_unread.csv");
}

} // namespace sorabito
