#include "theory/BatchedShuffle.h"

#include <utility>

namespace sorabito {

namespace {

// Products stay below 2^56, so a draw is taken again at most once in 256 times.
constexpr uint64_t kProductLimit = uint64_t{1} << 56;

__extension__ using Wide = unsigned __int128;

uint64_t draw64(std::mt19937& engine) {
    const uint64_t high = engine();
    return (high << 32) | engine();
}

} // namespace

BatchedShuffle::BatchedShuffle(size_t size) {
    uint32_t j = 1;
    while (j < size) {
        Batch batch;
        batch.firstPosition = j;
        uint64_t product = 1;
        while (j < size && product <= kProductLimit / (j + 1)) {
            product *= j + 1;
            ++batch.length;
            ++j;
        }
        batch.threshold = (0 - product) % product;
        batches_.push_back(batch);
    }
}

void BatchedShuffle::operator()(std::span<int32_t> values, std::mt19937& engine) const {
    uint32_t chosen[64];
    for (const Batch& batch : batches_) {
        uint64_t low = 0;
        do {
            low = draw64(engine);
            for (uint32_t i = 0; i < batch.length; ++i) {
                const Wide product = static_cast<Wide>(low) * (batch.firstPosition + i + 1);
                chosen[i] = static_cast<uint32_t>(product >> 64);
                low = static_cast<uint64_t>(product);
            }
        } while (low < batch.threshold);
        for (uint32_t i = 0; i < batch.length; ++i) {
            const uint32_t j = batch.firstPosition + i;
            if (chosen[i] != j)
                std::swap(values[j], values[chosen[i]]);
        }
    }
}

} // namespace sorabito
