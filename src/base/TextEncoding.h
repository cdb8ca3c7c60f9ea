#pragma once

#include <string>
#include <string_view>

namespace sorabito {

// Shift-JIS (code page 932) bytes as UTF-8; a byte sequence that is not valid Shift-JIS becomes U+FFFD.
std::string sjisToUtf8(std::string_view bytes);

// UTF-8 text as Shift-JIS bytes; a character code page 932 cannot hold, or invalid UTF-8, becomes '?'.
std::string utf8ToSjis(std::string_view text);

} // namespace sorabito
