#include "data/DataFiles.h"

#include "data/GameSpec.h"

namespace sorabito {

DataFiles dataFilesIn(const std::filesystem::path& folder) {
    const GameSpec& spec = gameSpec();
    return {folder, folder / spec.databaseFileName, folder / spec.historyFileName, folder / spec.settingsFileName};
}

} // namespace sorabito
