#pragma once

#include "theory/Mt19937.h"

#include <cstdint>
#include <optional>

namespace sorabito {

// A fresh seed for one prediction run: the random device XOR the low 32 bits of the milliseconds since boot.
uint32_t freshRunSeed();

// The engine of one run (std::mt19937's sequence): seeded with `seed` when given (repeatable runs), otherwise
// with freshRunSeed().
Mt19937 makeRunEngine(std::optional<uint32_t> seed = std::nullopt);

} // namespace sorabito
