#pragma once

#include <iconv.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace sorabito::test {

// Code page 932 bytes of UTF-8 text, converted by the C library so fixtures can be written readably.
inline std::string sjis(std::string_view utf8) {
    iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error("no CP932 converter");
    std::string out(utf8.size() * 2 + 16, '\0');
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    char* outPtr = out.data();
    size_t outLeft = out.size();
    const size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (result == static_cast<size_t>(-1))
        throw std::runtime_error("text not representable in CP932");
    out.resize(out.size() - outLeft);
    return out;
}

} // namespace sorabito::test
