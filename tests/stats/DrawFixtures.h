#pragma once

#include "data/DrawRecord.h"

#include <array>
#include <cstdint>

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

} // namespace sorabito::testing
