#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace sorabito {

// Decimal text with a comma between groups of three digits: 1234567 -> "1,234,567", -1000 -> "-1,000".
std::string formatGrouped(int64_t value);

// printf-style formatting into a string (the program's own texts are printf patterns).
template <typename... Args> std::string formatText(const char* pattern, Args... args) {
    const int size = std::snprintf(nullptr, 0, pattern, args...);
    std::string text(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
    std::snprintf(text.data(), text.size() + 1, pattern, args...);
    return text;
}

} // namespace sorabito
