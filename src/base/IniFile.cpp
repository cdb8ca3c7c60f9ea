/*
 * Reads and edits INI text as a list of lines that each keep their own ending, so lines an edit
 * does not touch go back to disk as they were. Lookups and edits walk that list with the same
 * section and key matching. Plain reads take no lock and fall back to the caller's default. A
 * write first tries its changes on a copy, and only if that differs does it take the folder's
 * lock, read the file again, apply the changes and save.
 */
#include "base/IniFile.h"

#include "base/DurableFile.h"
#include "base/FolderLock.h"

#include <algorithm>
#include <limits>

namespace sorabito {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::string_view kBlanks = " \t\r\v\f";

std::string_view trim(std::string_view text) {
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    const size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

// Only A to Z are folded; the bytes of a multi-byte character pass through, so names outside ASCII
// must match exactly.
char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    }
    return true;
}

// Name of a "[name]" line; a line that opens a bracket without closing it still starts a section.
std::optional<std::string_view> sectionOf(std::string_view line) {
    std::string_view text = trim(line);
    if (text.empty() || text.front() != '[')
        return std::nullopt;
    text.remove_prefix(1);
    // Without a ']' find() gives npos and substr() keeps the whole rest. Text after the bracket is
    // dropped: "[ab] x" names "ab".
    return trim(text.substr(0, text.find(']')));
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
};

// Splits at the first '=', so "a=b=c" has the key "a" and the value "b=c". A leading ';' gets no
// special treatment: ";a=1" has the key ";a" and therefore does not match "a". Both views point
// into `line` and must not outlive it.
std::optional<KeyLine> keyOf(std::string_view line) {
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    std::string_view key = trim(line.substr(0, equals));
    if (key.empty())
        return std::nullopt;
    return KeyLine{key, trim(line.substr(equals + 1))};
}

// Strips one matching outer pair only. The size check keeps a lone quote from counting as both its
// own start and end.
std::string unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

bool hasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

} // namespace

IniDocument::IniDocument(std::string_view bytes) {
    if (bytes.substr(0, kBom.size()) == kBom) {
        bom_ = true;
        bytes.remove_prefix(kBom.size());
    }
    // A file ending in LF yields no extra empty line, and only a last line without LF is stored
    // with an empty `end`. A CR counts as part of the ending only directly before the LF;
    // elsewhere it stays in the text.
    while (!bytes.empty()) {
        const size_t lf = bytes.find('\n');
        Line line;
        if (lf == std::string_view::npos) {
            line.text = std::string(bytes);
            bytes = {};
        } else {
            line.text = std::string(bytes.substr(0, lf));
            line.end = "\n";
            bytes.remove_prefix(lf + 1);
            if (!line.text.empty() && line.text.back() == '\r') {
                line.text.pop_back();
                line.end = "\r\n";
            }
        }
        lines_.push_back(std::move(line));
    }
}

// The first line that has an ending decides for lines added later; an empty document, or a single
// line without LF, gets CRLF.
std::string IniDocument::lineEnd() const {
    for (const Line& line : lines_) {
        if (!line.end.empty())
            return line.end;
    }
    return "\r\n";
}

// Keys above the first header are never found, since inSection starts out false. Within the
// section the first matching key wins.
std::optional<std::string> IniDocument::value(std::string_view section, std::string_view key) const {
    section = trim(section);
    key = trim(key);
    // Like the platform's profile functions, only the first section of a name counts; a repeat is ignored.
    bool inSection = false;
    bool seen = false;
    for (const Line& line : lines_) {
        if (auto name = sectionOf(line.text)) {
            if (inSection)
                break;
            inSection = !seen && sameName(*name, section);
            seen = seen || inSection;
        } else if (inSection) {
            auto entry = keyOf(line.text);
            if (entry && sameName(entry->key, key))
                return unquote(entry->value);
        }
    }
    return std::nullopt;
}

// The default stands in only for a missing or empty value. Reading stops at the first non-digit,
// so "12ab" gives 12 and "abc" gives 0.
int32_t IniDocument::intValue(std::string_view section, std::string_view key, int32_t defaultValue) const {
    const std::optional<std::string> text = value(section, key);
    if (!text || text->empty())
        return defaultValue;
    size_t i = 0;
    bool negative = false;
    if (i < text->size() && ((*text)[i] == '-' || (*text)[i] == '+'))
        negative = (*text)[i++] == '-';
    int64_t magnitude = 0;
    // The cap is one above the int32_t maximum so that -2147483648 can be reached. Capping at
    // every digit also keeps the int64_t product from overflowing: "3000000000" ends as 2147483647
    // and "-3000000000" as -2147483648.
    constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    for (; i < text->size() && (*text)[i] >= '0' && (*text)[i] <= '9'; ++i)
        magnitude = std::min(kLimit, magnitude * 10 + ((*text)[i] - '0'));
    const int64_t result = negative ? -magnitude : std::min(magnitude, kLimit - 1);
    return static_cast<int32_t>(result);
}

bool IniDocument::setValue(std::string_view section, std::string_view key, std::string_view value) {
    // Refuses names that would read back differently: a ']' would cut the section name short, a
    // '=' would split the key early, and a leading '[' would turn the key line into a header. The
    // empty-key test must stay ahead of front(), which needs at least one character.
    if (trim(section).empty() || trim(key).empty() || hasLineBreak(section) || hasLineBreak(key) ||
        section.find(']') != std::string_view::npos || key.find('=') != std::string_view::npos ||
        trim(key).front() == '[')
        return false;
    section = trim(section);
    key = trim(key);
    std::string cleaned(value);
    // A line break inside the value would start a new line of the file, perhaps a header or
    // another key, so each CR or LF becomes a blank.
    for (char& c : cleaned) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }

    bool inSection = false;
    std::optional<size_t> header; // first line naming the section
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (auto name = sectionOf(lines_[i].text)) {
            if (inSection)
                break;
            inSection = !header && sameName(*name, section);
            if (inSection)
                header = i;
        } else if (inSection) {
            auto entry = keyOf(lines_[i].text);
            if (entry && sameName(entry->key, key)) {
                // The file's own spelling of the key is kept: setting "name" to 2 turns "Name = 1"
                // into "Name=2". entry->key views the text being replaced, which works because the
                // new string is complete before it is assigned.
                lines_[i].text = std::string(entry->key) + "=" + cleaned;
                return true;
            }
        }
    }

    const std::string end = lineEnd();
    if (!header) {
        // Without this the new header would be joined onto an unterminated last line.
        if (!lines_.empty() && lines_.back().end.empty())
            lines_.back().end = end;
        lines_.push_back({"[" + std::string(section) + "]", end});
        lines_.push_back({std::string(key) + "=" + cleaned, end});
        return true;
    }
    // A new key goes after the section's last non-blank line, ahead of the blank lines that part sections.
    size_t sectionEnd = *header + 1;
    // With the header at 0, a key at 1, a blank line at 2 and the next header at 3, sectionEnd
    // becomes 2 and the new key lands before the blank line. A section with no entries keeps
    // header + 1.
    for (size_t i = *header + 1; i < lines_.size() && !sectionOf(lines_[i].text); ++i) {
        if (!trim(lines_[i].text).empty())
            sectionEnd = i + 1;
    }
    if (lines_[sectionEnd - 1].end.empty())
        lines_[sectionEnd - 1].end = end;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(sectionEnd),
                  Line{std::string(key) + "=" + cleaned, end});
    return true;
}

// Gives back exactly the bytes that were parsed when no edit changed a line; writeIniValues relies
// on this to tell whether a save is needed.
std::string IniDocument::bytes() const {
    std::string out = bom_ ? std::string(kBom) : std::string();
    for (const Line& line : lines_) {
        out += line.text;
        out += line.end;
    }
    return out;
}

// Any read failure gives the default, not only a missing file. A key that is present with an empty
// value returns the empty string, unlike in readIniInt.
std::string readIniString(const std::filesystem::path& path, std::string_view section, std::string_view key,
                          std::string_view defaultValue) {
    const ReadResult<std::string> bytes = readFileBytes(path);
    if (!bytes)
        return std::string(defaultValue);
    return IniDocument(*bytes).value(section, key).value_or(std::string(defaultValue));
}

int32_t readIniInt(const std::filesystem::path& path, std::string_view section, std::string_view key,
                   int32_t defaultValue) {
    const ReadResult<std::string> bytes = readFileBytes(path);
    if (!bytes)
        return defaultValue;
    return IniDocument(*bytes).intValue(section, key, defaultValue);
}

IniWrite writeIniString(const std::filesystem::path& path, std::string_view section, std::string_view key,
                        std::string_view value) {
    const IniEntry entry{section, key, std::string(value)};
    return writeIniValues(path, std::span(&entry, 1));
}

IniWrite writeIniValues(const std::filesystem::path& path, std::span<const IniEntry> entries,
                        std::chrono::milliseconds lockWait) {
    // Stops at the first refused entry and leaves the document partly changed, so a false result
    // must lead to that document being dropped, as both uses below do.
    auto apply = [&entries](IniDocument& document) {
        return std::all_of(entries.begin(), entries.end(),
                           [&document](const IniEntry& e) { return document.setValue(e.section, e.key, e.value); });
    };
    // Values the file already holds need no write, and no lock.
    if (const ReadResult<std::string> now = readFileBytes(path); now && !now->empty()) {
        IniDocument current(*now);
        // A refused entry also falls through to the locked path, which reports it as Failed if the
        // lock is won.
        if (apply(current) && current.bytes() == *now)
            return IniWrite::Saved;
    }
    // Re-read and changed under the folder's lock, so two programs writing the file keep each other's keys;
    // without the lock nothing is written.
    FolderLock lock(folderOfFile(path), static_cast<int>(lockWait.count()));
    if (!lock.held())
        return IniWrite::Busy;
    const ReadResult<std::string> before = readFileBytes(path);
    if (!before && before.error().reason != FileFault::NotExist)
        return IniWrite::Failed; // there but unreadable: never replace it with a file holding only these keys
    // Only a missing file gets here without contents; it starts as an empty document.
    IniDocument document(before ? *before : std::string());
    if (!apply(document))
        return IniWrite::Failed;
    const std::string after = document.bytes();
    // Another program may have stored the same values since the first read. A missing file is
    // written in any case, even when `entries` is empty and `after` has no bytes.
    if (before && after == *before)
        return IniWrite::Saved;
    return writeFileDurably(path, after) ? IniWrite::Saved : IniWrite::Failed;
}

} // namespace sorabito
