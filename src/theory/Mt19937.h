#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace sorabito {

// The 32-bit Mersenne Twister of std::mt19937, output for output, with 32-bit state words and a state
// renewal that the compiler turns into vector instructions; the standard library's keeps 64-bit words and
// renews them one at a time, which made it a fifth of a back-test. Meets the uniform random bit generator
// requirements, so the standard distributions give the same values from it as from std::mt19937.
class Mt19937 {
public:
    using result_type = uint32_t;
    static constexpr size_t kStateSize = 624;

    explicit Mt19937(uint32_t seed = 5489u);

    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return 0xFFFFFFFFu; }

    result_type operator()() {
        if (next_ >= kStateSize)
            renew();
        uint32_t y = state_[next_++];
        y ^= y >> 11;
        y ^= (y << 7) & 0x9D2C5680u;
        y ^= (y << 15) & 0xEFC60000u;
        return y ^ (y >> 18);
    }

private:
    void renew();

    std::array<uint32_t, kStateSize + 1> state_{}; // one spare word so the renewal reads past the end evenly
    size_t next_ = kStateSize;
};

} // namespace sorabito
