#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sorabito {

// A combination as a set of numbers: bit n stands for the number n. Every game up to 63 fits.
using NumberMask = uint64_t;
inline constexpr int32_t kMaskableMax = 63;

// How many numbers a mask holds. std::popcount is a library call on the baseline x86-64 the packages are
// built for (no POPCNT instruction); these dozen instructions inline are several times quicker.
constexpr int countNumbers(NumberMask mask) {
    mask = mask - ((mask >> 1) & 0x5555555555555555ULL);
    mask = (mask & 0x3333333333333333ULL) + ((mask >> 2) & 0x3333333333333333ULL);
    mask = (mask + (mask >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return static_cast<int>((mask * 0x0101010101010101ULL) >> 56);
}

// Writes the numbers of a mask in ascending order; returns how many were written.
inline int numbersOfMask(NumberMask mask, int32_t* out) {
    int count = 0;
    while (mask != 0) {
        out[count++] = std::countr_zero(mask);
        mask &= mask - 1;
    }
    return count;
}

// A key for a combination of at most kKeyedPicks numbers up to kMaskableMax: its colexicographic rank plus
// one. Combinations of the same size get distinct keys below 2^32, and 0 is left for an empty slot.
inline constexpr int kKeyedPicks = 6;
inline uint32_t combinationKey(NumberMask mask) {
    static constexpr auto kBinomials = [] {
        std::array<std::array<uint32_t, kKeyedPicks + 1>, kMaskableMax + 1> table{};
        for (size_t n = 0; n < table.size(); ++n) {
            table[n][0] = 1;
            for (size_t k = 1; k <= kKeyedPicks && n > 0; ++k)
                table[n][k] = table[n - 1][k - 1] + table[n - 1][k];
        }
        return table;
    }();
    uint32_t key = 1;
    for (size_t place = 1; mask != 0 && place <= kKeyedPicks; ++place) {
        key += kBinomials[static_cast<size_t>(std::countr_zero(mask) - 1)][place];
        mask &= mask - 1;
    }
    return key;
}

// The combinations already produced in one run: an open-addressing table of keys sized for the run, so that
// no insertion allocates, and small enough (four bytes a slot) to stay in the cache. At most `expected`
// combinations of one size may be inserted after a reset.
class CombinationSet {
public:
    CombinationSet() = default;
    explicit CombinationSet(int expected) { reset(expected); }

    // Empties the set, keeping its memory when it is large enough.
    void reset(int expected) {
        int bits = 4;
        while ((size_t{1} << bits) < static_cast<size_t>(expected) * 2)
            ++bits;
        shift_ = 32 - bits;
        slots_.assign(size_t{1} << bits, 0);
    }

    // True when the combination was not there yet.
    bool insert(NumberMask mask) { return insertKey(combinationKey(mask)); }

    // The same for a key of combinationKey.
    bool insertKey(uint32_t key) {
        const size_t last = slots_.size() - 1;
        for (size_t at = home(key);; at = (at + 1) & last) {
            if (slots_[at] == key)
                return false;
            if (slots_[at] == 0) {
                slots_[at] = key;
                return true;
            }
        }
    }

    // Asks for the key's first slot ahead of its insertion: the table is larger than the nearest cache, and
    // the insertions of a run would otherwise wait for memory one after the other.
    void prefetch(uint32_t key) const { __builtin_prefetch(slots_.data() + home(key)); }

private:
    size_t home(uint32_t key) const { return static_cast<size_t>((key * 0x9E3779B1u) >> shift_); }

    std::vector<uint32_t> slots_;
    int shift_ = 28;
};

} // namespace sorabito
