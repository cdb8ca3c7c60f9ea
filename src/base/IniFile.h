#pragma once

#include "base/FolderLock.h"

#include <chrono>
#include <cstdint>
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

// The file functions read the whole file each time, as the platform's profile functions do. A missing file
// reads as all defaults; a write holds the folder's lock, re-reads the file, changes the one key and goes
// through a flushed temporary file and one rename (false, nothing written, when the lock cannot be had).
std::string readIniString(const std::string& path, std::string_view section, std::string_view key,
                          std::string_view defaultValue);
int32_t readIniInt(const std::string& path, std::string_view section, std::string_view key, int32_t defaultValue);
bool writeIniString(const std::string& path, std::string_view section, std::string_view key, std::string_view value);
bool writeIniInt(const std::string& path, std::string_view section, std::string_view key, int32_t value);

// Several keys written as one change: one wait for the lock, one re-read, one save. Busy: another program held
// the folder's lock for the whole wait and nothing was written; Failed: the file could not be read or saved.
struct IniEntry {
    std::string_view section;
    std::string_view key;
    std::string value;
};
enum class IniWrite { Saved, Failed, Busy };
IniWrite writeIniValues(const std::string& path, std::span<const IniEntry> entries,
                        std::chrono::milliseconds lockWait = kFolderLockWait);

} // namespace sorabito
