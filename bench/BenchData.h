#pragma once

#include "data/DrawRecord.h"

#include <cstdint>

namespace sorabito::bench {

// A table of `count` plausible draws (rounds 1..count, six distinct numbers, a bonus, prize data), same seed same
// table.
DrawTable generateDrawTable(int count, uint32_t seed = 12345);

} // namespace sorabito::bench
