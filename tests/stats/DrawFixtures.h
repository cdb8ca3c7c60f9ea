#pragma once

#include "data/DrawRecord.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <random>

namespace sorabito::testing {

// A draw with the given round, six main numbers (in the order given) and bonus.
inline DrawRecord makeDraw(int32_t round, std::array<int32_t, 6> numbers, int32_t bonus = 0) {
    DrawRecord draw;
    draw.round = round;
    draw.date = "2024/01/01";
    for (size_t k = 0; k < numbers.size(); ++k)
        draw.numbers[k] = numbers[k];
    draw.bonus[0] = bonus;
    return draw;
}

// Appends a draw with the next round number.
inline void addDraw(DrawTable& table, std::array<int32_t, 6> numbers, int32_t bonus = 0) {
    table.push_back(makeDraw(static_cast<int32_t>(table.size()) + 1, numbers, bonus));
}

// `count` draws of six distinct numbers and a bonus, the same for the same seed.
inline DrawTable randomDrawTable(int count, uint32_t seed) {
    std::mt19937 engine(seed);
    std::array<int32_t, 43> all{};
    std::iota(all.begin(), all.end(), 1);
    DrawTable table;
    for (int i = 0; i < count; ++i) {
        std::shuffle(all.begin(), all.end(), engine);
        std::array<int32_t, 6> numbers{};
        std::copy_n(all.begin(), 6, numbers.begin());
        std::sort(numbers.begin(), numbers.end());
        addDraw(table, numbers, all[6]);
    }
    return table;
}

} // namespace sorabito::testing
