#pragma once

#include "theory/CombinationSet.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace sorabito {

// A distinct candidate of a run: its total and its numbers. The generators keep only these while they draw,
// and build the full tickets of the chosen few at the end.
struct ScoredCombination {
    double total = 0.0;
    NumberMask numbers = 0;
};

// The working memory of one generation run. A run takes the one of its thread and reuses what the previous
// run left: fresh blocks of this size come from the system a page at a time, and those page faults cost more
// than the drawing itself. Generation runs never nest on a thread.
struct GenerationBuffers {
    std::vector<NumberMask> drawn; // every combination drawn, in order, repeats included
    std::vector<ScoredCombination> candidates;
    CombinationSet produced;

    static GenerationBuffers& forThisThread(int attempts) {
        thread_local GenerationBuffers buffers;
        buffers.drawn.clear();
        buffers.drawn.reserve(static_cast<size_t>(attempts));
        buffers.candidates.clear();
        buffers.candidates.reserve(static_cast<size_t>(attempts));
        buffers.produced.reset(attempts);
        return buffers;
    }
};

// Calls `use` with each combination of `drawn` that was not drawn before it, in order. A run first draws all
// its combinations (the drawing never depends on what was drawn before) and then sorts out the repeats here,
// asking for the set's slots a few combinations ahead so that memory is not waited for one slot at a time.
template <typename Use> void forEachFirstDrawn(std::span<const NumberMask> drawn, CombinationSet& produced, Use&& use) {
    constexpr size_t kAhead = 16;
    std::array<uint32_t, kAhead> keys{};
    const size_t count = drawn.size();
    for (size_t i = 0; i < count && i < kAhead; ++i) {
        keys[i] = combinationKey(drawn[i]);
        produced.prefetch(keys[i]);
    }
    for (size_t i = 0; i < count; ++i) {
        const uint32_t key = keys[i % kAhead];
        if (i + kAhead < count) {
            keys[i % kAhead] = combinationKey(drawn[i + kAhead]);
            produced.prefetch(keys[i % kAhead]);
        }
        if (produced.insertKey(key))
            use(drawn[i]);
    }
}

// Positions of the chosen candidates, in the order taken: best total first (equal totals in production
// order), kept to at most `overlapLimit` shared numbers with every earlier choice in a first pass, topped up
// with further candidates not identical to a chosen one in a second pass.
std::vector<uint32_t> selectCombinations(std::span<const ScoredCombination> candidates, int count, int overlapLimit);

} // namespace sorabito
