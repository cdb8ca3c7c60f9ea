#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sorabito {

// A combination as a set of numbers: bit n stands for the number n. Every game up to 63 fits.
using NumberMask = uint64_t;
inline constexpr int32_t kMaskableMax = 63;

// Writes the numbers of a mask in ascending order; returns how many were written.
inline int numbersOfMask(NumberMask mask, int32_t* out) {
    int count = 0;
    while (mask != 0) {
        out[count++] = std::countr_zero(mask);
        mask &= mask - 1;
    }
    return count;
}

// The combinations already produced in one run: an open-addressing table sized for the run, so that no
// insertion allocates. The empty mask marks a free slot (a combination is never empty). At most `expected`
// masks may be inserted after a reset.
class CombinationSet {
public:
    CombinationSet() = default;
    explicit CombinationSet(int expected) { reset(expected); }

    // Empties the set, keeping its memory when it is large enough.
    void reset(int expected) {
        int bits = 4;
        while ((size_t{1} << bits) < static_cast<size_t>(expected) * 2)
            ++bits;
        shift_ = 64 - bits;
        slots_.assign(size_t{1} << bits, 0);
    }

    // True when the mask was not there yet.
    bool insert(NumberMask mask) {
        const size_t last = slots_.size() - 1;
        for (size_t at = static_cast<size_t>((mask * 0x9E3779B97F4A7C15ULL) >> shift_);; at = (at + 1) & last) {
            if (slots_[at] == mask)
                return false;
            if (slots_[at] == 0) {
                slots_[at] = mask;
                return true;
            }
        }
    }

private:
    std::vector<NumberMask> slots_;
    int shift_ = 60;
};

} // namespace sorabito
