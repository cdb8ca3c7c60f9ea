#include "theory/RunSeed.h"

#include <chrono>
#include <random>

namespace sorabito {

uint32_t freshRunSeed() {
    std::random_device device;
    // steady_clock counts from boot on Linux (CLOCK_MONOTONIC), the tick count the seed is mixed with.
    const auto sinceBoot =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
    return static_cast<uint32_t>(device()) ^ static_cast<uint32_t>(static_cast<uint64_t>(sinceBoot.count()));
}

Mt19937 makeRunEngine(std::optional<uint32_t> seed) {
    return Mt19937(seed ? *seed : freshRunSeed());
}

} // namespace sorabito
