#pragma once

#include <cstdint>
#include <string>

namespace sorabito {

// Decimal text with a comma between groups of three digits: 1234567 -> "1,234,567", -1000 -> "-1,000".
std::string formatGrouped(int64_t value);

} // namespace sorabito
