#include "service/OutputFile.h"

#include "base/FolderLock.h"

#include <algorithm>
#include <system_error>

namespace sorabito {

namespace {

// The path with every symbolic link, "." and ".." resolved as far as it exists; the rest as written.
std::filesystem::path resolved(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::path real = std::filesystem::weakly_canonical(std::filesystem::absolute(path, error), error);
    return error ? std::filesystem::absolute(path, error).lexically_normal() : real;
}

bool isInside(const std::filesystem::path& file, const std::filesystem::path& folder) {
    auto f = file.begin();
    for (auto part = folder.begin(); part != folder.end(); ++part, ++f) {
        if (part->empty())
            continue; // a closing separator
        if (f == file.end() || *f != *part)
            return false;
    }
    return true;
}

} // namespace

WriteResult writeUserOutput(const std::filesystem::path& target, std::string_view bytes,
                            const std::filesystem::path& dataFolder,
                            const std::vector<std::filesystem::path>& dataFiles) {
    const std::filesystem::path real = resolved(target);
    const bool dataFile = std::any_of(dataFiles.begin(), dataFiles.end(),
                                      [&](const std::filesystem::path& file) { return resolved(file) == real; });
    if (dataFile || (!dataFolder.empty() && isInside(real, resolved(dataFolder))))
        return FileError{FileFault::Failed, 0,
                         "データのファイルやデータフォルダの中には書き出しません。別の場所を指定してください"};
    FolderLock lock(folderOfFile(real));
    if (!lock.held())
        return FileError{FileFault::Failed, 0, "ほかのプログラムがこのフォルダに書き込み中です"};
    return writeFileDurably(real, bytes);
}

} // namespace sorabito
