#pragma once

#include "base/FolderLock.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sorabito {

// The settings file's INI text, kept line by line so that a write changes only the line it must. Reads follow
// the private-profile rules: section and key names match without regard to ASCII case, names and values are
// trimmed of surrounding blanks, and a value wrapped in a pair of matching quotes loses them. Values are UTF-8.
class IniDocument {
public:
    IniDocument() = default;
    explicit IniDocument(std::string_view bytes);

    // Value of the first matching key, nothing when the section or the key is missing.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;

    // Integer reading of a key: the default when it is missing or empty; otherwise an optional sign and the
    // leading decimal digits (0 when there are none), held to the int32 range.
    int32_t intValue(std::string_view section, std::string_view key, int32_t defaultValue) const;

    // Replaces the key's value, or adds the key (and the section) when missing. Line breaks in the value
    // become spaces. False for a name that cannot be written back as itself (empty, holding a line break,
    // a key holding "=" or starting with "[", a section holding "]").
    bool setValue(std::string_view section, std::string_view key, std::string_view value);

    std::string bytes() const;

private:
    struct Line {
        std::string text;
        std::string end; // "\r\n", "\n" or "" for a last line without a line break
    };
    std::vector<Line> lines_;
    bool bom_ = false;

    std::string lineEnd() const;
};

// The file functions read the whole file each time, as the platform's profile functions do. A missing or
// unreadable file reads as all defaults.
std::string readIniString(const std::filesystem::path& path, std::string_view section, std::string_view key,
                          std::string_view defaultValue);
int32_t readIniInt(const std::filesystem::path& path, std::string_view section, std::string_view key,
                   int32_t defaultValue);

// Several keys written as one change: the folder's lock, one re-read of the file, the keys changed and one
// save through a flushed temporary file and one rename. Busy: another program held the folder's lock for the
// whole wait and nothing was written; Failed: the file could not be read or saved (a file that exists but
// could not be read is never replaced by one holding only these keys).
struct IniEntry {
    std::string_view section;
    std::string_view key;
    std::string value;
};
enum class IniWrite { Saved, Failed, Busy };
IniWrite writeIniValues(const std::filesystem::path& path, std::span<const IniEntry> entries,
                        std::chrono::milliseconds lockWait = kFolderLockWait);
// One key the same way.
IniWrite writeIniString(const std::filesystem::path& path, std::string_view section, std::string_view key,
                        std::string_view value);

} // namespace sorabito
