#include "base/TextEncoding.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>

namespace sorabito {

namespace {

// Length of the UTF-8 sequence a lead byte announces; 1 for a byte that cannot start one.
size_t utf8SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    if (lead >= 0xE0)
        return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC2)
        return 2;
    return 1;
}

// Converts with iconv, replacing whatever it rejects; `skip` says how many input bytes the rejected piece spans.
template <typename Skip>
std::string convert(const char* to, const char* from, std::string_view input, std::string_view replacement, Skip skip) {
    std::string out;
    if (input.empty())
        return out;
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::string(input);
    out.reserve(input.size() * 2);
    char* in = const_cast<char*>(input.data());
    size_t inLeft = input.size();
    char buffer[4096];
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<size_t>(outPtr - buffer));
        if (result != static_cast<size_t>(-1))
            break;
        if (errno == E2BIG)
            continue;
        // EILSEQ or EINVAL (a sequence cut off by the end of the input): replace and go on.
        out += replacement;
        size_t n = std::min(inLeft, skip(in, inLeft));
        in += n;
        inLeft -= n;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(cd);
    return out;
}

} // namespace

std::string sjisToUtf8(std::string_view bytes) {
    return convert("UTF-8", "CP932", bytes, "\xEF\xBF\xBD", [](const char*, size_t) { return size_t{1}; });
}

std::string utf8ToSjis(std::string_view text) {
    return convert("CP932", "UTF-8", text, "?", [](const char* at, size_t left) {
        // Skip a whole character that code page 932 lacks, but only one byte of a broken sequence.
        size_t n = utf8SequenceLength(static_cast<unsigned char>(*at));
        if (n > left)
            return size_t{1};
        for (size_t i = 1; i < n; ++i) {
            if ((static_cast<unsigned char>(at[i]) & 0xC0) != 0x80)
                return size_t{1};
        }
        return n;
    });
}

} // namespace sorabito
