#pragma once

#include "data/DrawRecord.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace sorabito {

// Parsers of the results site's Shift-JIS CSV files: the index file and the per-round files.

// Caps of the site's files, whose lines are under 100 bytes: a line longer than kRoundLineLimit, or a round file
// of more than kRoundLinesLimit lines, is not one of them and is never split. A line is split into no more
// fields than a reader uses.
inline constexpr size_t kRoundLineLimit = 4096;
inline constexpr size_t kRoundLinesLimit = 200;

// The file goes beyond those caps.
bool roundFileOverCaps(std::string_view bytes);

// Round named by a field that begins with "第" (such as 第1995回); 0 when it does not or holds no usable number.
int32_t parseRoundMarker(std::string_view field);

// Latest round listed by the index file, 0 when it lists none.
int32_t parseIndexFile(std::string_view bytes);

// One draw from a per-round file. False when the file is unusable, including when its lowest tier has no
// winners yet, or beyond the caps; the record is then partly filled and must not be used.
bool parseRoundFile(std::string_view bytes, DrawRecord& record);

} // namespace sorabito
