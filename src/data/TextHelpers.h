#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sorabito {

// Byte-wise CSV helpers shared by every reader. They work on Shift-JIS and ASCII alike: CR, LF, comma,
// double quote, slash and the ASCII digits never occur inside a Shift-JIS double-byte character.

// An LF ends a line (kept even when empty); a CR is dropped wherever it stands; a non-empty remainder is the last line.
std::vector<std::string> splitTextLines(std::string_view bytes);

// The lines of the bytes as views into them, without a copy of the file: an LF ends a line, the CRs stay in
// the view. Through splitCsvFields, which drops CR, every line gives the fields splitTextLines would give.
template <typename Use> void forEachCsvLine(std::string_view bytes, Use&& use) {
    size_t start = 0;
    for (size_t end; (end = bytes.find('\n', start)) != std::string_view::npos; start = end + 1)
        use(bytes.substr(start, end - start));
    if (start < bytes.size())
        use(bytes.substr(start));
}

// Fields split at commas outside double quotes; quotes, CR and LF are dropped. Always at least one field, and
// no more than `maxFields`: the rest of the line is not split.
std::vector<std::string> splitCsvFields(std::string_view line, size_t maxFields = SIZE_MAX);

// Value of the first run of ASCII digits; nothing when there is no digit or the value exceeds the bound.
std::optional<int64_t> firstDigitRun(std::string_view field, int64_t bound);

// A number 1..maxNumber from the first digit run of the field.
std::optional<int32_t> parseBallNumber(std::string_view field);

// Every ASCII digit of the field in order ("1,234,567円" -> 1234567); 0 without digits or above 10^14.
int64_t parseAmount(std::string_view field);

// Values of all maximal digit runs, each capped at 1000000.
std::vector<int32_t> digitRuns(std::string_view field);

} // namespace sorabito
