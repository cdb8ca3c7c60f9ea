#pragma once

#include <cstdint>
#include <string>

namespace sorabito {

// Decimal text with a comma between groups of three digits: 1234567 -> "1,234,567", -1000 -> "-1,000".
std::string formatGrouped(int64_t value);

// printf-style formatting into a string (the program's own texts are printf patterns). The attribute lets the
// compiler check every pattern against its arguments; -Wformat=2 refuses a pattern that is not a literal.
std::string formatText(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

// A ball number as every list shows it: two digits, "07".
std::string twoDigits(int32_t number);

} // namespace sorabito
