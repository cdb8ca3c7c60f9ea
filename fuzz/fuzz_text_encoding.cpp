// Shift-JIS <-> UTF-8: any bytes decode to valid UTF-8, and text that went to Shift-JIS once comes back to
// the same bytes through a second round.
#include "base/TextEncoding.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

bool validUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size())
            return false;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string text = sorabito::sjisToUtf8(bytes);
    check(validUtf8(text));
    const std::string sjis = sorabito::utf8ToSjis(bytes); // the same bytes taken as UTF-8
    check(sorabito::utf8ToSjis(sorabito::sjisToUtf8(sjis)) == sjis);
    return 0;
}
