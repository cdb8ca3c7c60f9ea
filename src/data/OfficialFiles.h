#pragma once

#include "data/DrawRecord.h"

#include <cstdint>
#include <string_view>

namespace sorabito {

// Parsers of the results site's Shift-JIS CSV files: the index file and the per-round files.

// Round named by a field that begins with "第" (such as 第1995回); 0 when it does not or holds no usable number.
int32_t parseRoundMarker(std::string_view field);

// Latest round listed by the index file, 0 when it lists none.
int32_t parseIndexFile(std::string_view bytes);

// One draw from a per-round file. False when the file is unusable, including when its lowest tier has no
// winners yet; the record is then partly filled and must not be used.
bool parseRoundFile(std::string_view bytes, DrawRecord& record);

} // namespace sorabito
