#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sorabito {

// "5, 9, 12": the line numbers a message names, then ", …" when `total` lines were found and only these named.
inline std::string lineNumbersText(const std::vector<int64_t>& named, int64_t total) {
    std::string text;
    for (int64_t line : named)
        text += (text.empty() ? "" : ", ") + std::to_string(line);
    if (total > static_cast<int64_t>(named.size()))
        text += ", …";
    return text;
}

} // namespace sorabito
