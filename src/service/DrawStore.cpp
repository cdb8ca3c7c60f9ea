#include "service/DrawStore.h"

#include "data/DrawDatabaseFile.h"

namespace sorabito {

// Saves replace the file in one rename, so a plain read never sees half a file.
ReadStatus DrawStore::load() {
    lastError_ = {};
    return loadDrawDatabaseFile(folder_, table_, &lastError_);
}

DrawStore::Write DrawStore::merge(const std::vector<DrawRecord>& records) {
    const DatabaseMerge merged = mergeIntoDatabaseFile(folder_, table_, records);
    lastError_ = merged.error;
    if (merged.busy)
        return Write::Busy;
    if (merged.found == ReadStatus::Failed)
        return Write::Unreadable;
    return merged.saved ? Write::Saved : Write::SaveFailed;
}

ImportOutcome DrawStore::import(ImportRequest request, ImportHost& host) {
    request.folder = folder_;
    return importResults(request, table_, host);
}

} // namespace sorabito
