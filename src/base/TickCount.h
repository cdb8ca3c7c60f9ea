#pragma once

#include <cstdint>

namespace sorabito {

// Milliseconds since the system started (a monotonic clock), as a 64-bit count.
uint64_t tickCountMilliseconds();

} // namespace sorabito
