// Arbitrary bytes as the include and exclude texts: the reading must never crash, every item must land
// somewhere, and every text it hands back must be valid UTF-8.
#include "theory/NumberLists.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

bool isValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        size_t length = c < 0x80                   ? 1
                        : (c >= 0xC2 && c <= 0xDF) ? 2
                        : (c >= 0xE0 && c <= 0xEF) ? 3
                        : (c >= 0xF0 && c <= 0xF4) ? 4
                                                   : 0;
        if (length == 0 || i + length > text.size())
            return false;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

void check(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first 0x00 byte splits the input into the two texts.
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\0');
    const std::string_view include = input.substr(0, split);
    const std::string_view exclude = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);

    const sorabito::NumberList list = sorabito::parseNumberList(input);
    for (int32_t n : list.numbers)
        check(n >= 1 && n <= 43);
    for (const std::string& item : list.outOfRange)
        check(!item.empty() && isValidUtf8(item));
    for (const std::string& item : list.unreadable)
        check(!item.empty() && isValidUtf8(item));

    const sorabito::NumberListCheck result = sorabito::checkNumberLists(include, exclude);
    check(result.include.size() + result.exclude.size() + result.conflicts.size() <= 86);
    check(result.error.empty() ? result.errorField == 0 : (result.errorField == 1 || result.errorField == 2));
    check(result.error.empty() || result.warnings.empty());
    check(result.warnings.empty() == (result.warningField == 0));
    check(isValidUtf8(result.error));
    for (const std::string& line : result.warnings)
        check(isValidUtf8(line));
    return 0;
}
