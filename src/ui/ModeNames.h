#pragma once

#include <QString>
#include <string>

namespace sorabito {

// The Japanese name of a run's mode code, as the result window shows it.
QString modeDisplayText(const std::string& code);

} // namespace sorabito
