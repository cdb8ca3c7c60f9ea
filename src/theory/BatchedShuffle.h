#pragma once

#include "theory/Mt19937.h"

#include <cstdint>
#include <random>
#include <span>
#include <vector>

namespace sorabito {

// Fisher-Yates shuffle of a sequence of fixed length: for j = 1 .. size-1, swap position j with a position
// chosen uniformly from 0..j. Several of those choices come from one 64-bit draw (two outputs of the engine):
// the draw is multiplied by each range in turn, the high word is the choice and the low word carries on, and
// the rare draw whose final low word falls below 2^64 mod (product of the ranges) is drawn again. Every
// choice stays exactly uniform (Brackett-Rozinsky and Lemire, batched ranged random integers) while the
// engine runs about five times less than with one draw per position.
class BatchedShuffle {
public:
    explicit BatchedShuffle(size_t size);

    void operator()(std::span<int32_t> values, std::mt19937& engine) const { shuffle(values, engine); }
    void operator()(std::span<int32_t> values, Mt19937& engine) const { shuffle(values, engine); }

private:
    template <typename Engine> void shuffle(std::span<int32_t> values, Engine& engine) const;

    struct Batch {
        uint32_t firstPosition = 0; // j of its first choice; the choices run j, j + 1, ...
        uint32_t length = 0;
        uint64_t product = 0;   // of the ranges
        uint64_t threshold = 0; // 2^64 mod the product of the ranges
        size_t firstPrefix = 0; // in prefixes_
    };
    std::vector<Batch> batches_;
    // For each choice of a batch, the product of the ranges before it in its batch: the low word that choice
    // starts from is the draw times that product (mod 2^64), so the choices need not wait for each other.
    std::vector<uint64_t> prefixes_;
};

} // namespace sorabito
