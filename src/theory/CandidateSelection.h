#pragma once

#include "theory/CombinationSet.h"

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
    std::vector<ScoredCombination> candidates;
    CombinationSet produced;

    static GenerationBuffers& forThisThread(int attempts) {
        thread_local GenerationBuffers buffers;
        buffers.candidates.clear();
        buffers.candidates.reserve(static_cast<size_t>(attempts));
        buffers.produced.reset(attempts);
        return buffers;
    }
};

// Positions of the chosen candidates, in the order taken: best total first (equal totals in production
// order), kept to at most `overlapLimit` shared numbers with every earlier choice in a first pass, topped up
// with further candidates not identical to a chosen one in a second pass. Only as much of the ranking is
// sorted as the passes reach.
std::vector<uint32_t> selectCombinations(std::span<const ScoredCombination> candidates, int count, int overlapLimit);

} // namespace sorabito
