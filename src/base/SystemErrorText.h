#pragma once

#include <string>

namespace sorabito {

// The cause behind an errno in the user's words ("ディスクの空き容量が足りません" for ENOSPC), so a message
// says what really went wrong rather than a guess.
std::string systemErrorText(int error);

} // namespace sorabito
