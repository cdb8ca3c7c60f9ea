#include "theory/Mt19937.h"

namespace sorabito {

namespace {

constexpr size_t kShift = 397;
constexpr uint32_t kMatrix = 0x9908B0DFu;
constexpr uint32_t kUpper = 0x80000000u;
constexpr uint32_t kLower = 0x7FFFFFFFu;

inline uint32_t twist(uint32_t current, uint32_t following, uint32_t far) {
    const uint32_t y = (current & kUpper) | (following & kLower);
    return far ^ (y >> 1) ^ ((0u - (y & 1u)) & kMatrix);
}

} // namespace

Mt19937::Mt19937(uint32_t seed) {
    state_[0] = seed;
    for (size_t i = 1; i < kStateSize; ++i)
        state_[i] = 1812433253u * (state_[i - 1] ^ (state_[i - 1] >> 30)) + static_cast<uint32_t>(i);
}

void Mt19937::renew() {
    uint32_t* x = state_.data();
    // Three stretches without a dependence inside any run of a few words, so each loop vectorises: the far
    // word is 397 ahead, then (once the first stretch is renewed) 227 behind.
    size_t k = 0;
    for (; k < kStateSize - kShift; ++k)
        x[k] = twist(x[k], x[k + 1], x[k + kShift]);
    for (; k < kStateSize - 1; ++k)
        x[k] = twist(x[k], x[k + 1], x[k + kShift - kStateSize]);
    x[kStateSize - 1] = twist(x[kStateSize - 1], x[0], x[kShift - 1]);
    next_ = 0;
}

} // namespace sorabito
