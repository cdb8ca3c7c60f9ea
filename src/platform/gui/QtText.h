#pragma once

#include <QString>
#include <string_view>

namespace sorabito {

// The one door from the engines' UTF-8 text to Qt's.
inline QString toQString(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace sorabito
