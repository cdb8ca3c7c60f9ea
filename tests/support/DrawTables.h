#pragma once

// Fixture draw tables and history entries for every test area and the benchmarks: one seeded generator,
// a few small builders.

#include "data/DrawRecord.h"
#include "data/GameSpec.h"
#include "history/HistoryEntry.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <numeric>
#include <random>
#include <string>

namespace sorabito::testing {

// A draw with the given round, six main numbers (in the order given) and bonus.
inline DrawRecord makeDraw(int32_t round, std::array<int32_t, 6> numbers, int32_t bonus = 0) {
    DrawRecord draw;
    draw.round = round;
    draw.date = "2024/01/01";
    std::copy(numbers.begin(), numbers.end(), draw.numbers.begin());
    draw.bonus[0] = bonus;
    return draw;
}

// A draw of round `round` with the numbers ascending and no bonus.
inline DrawRecord drawOf(std::array<int32_t, 6> numbers, int32_t round = 1) {
    std::sort(numbers.begin(), numbers.end());
    return makeDraw(round, numbers);
}

// Appends a draw with the next round number.
inline void addDraw(DrawTable& table, std::array<int32_t, 6> numbers, int32_t bonus = 0) {
    table.push_back(makeDraw(static_cast<int32_t>(table.size()) + 1, numbers, bonus));
}

// Rounds 1, 2, ... with the numbers given.
inline DrawTable tableOf(std::initializer_list<std::array<int32_t, 6>> draws) {
    DrawTable table;
    for (const auto& numbers : draws)
        table.push_back(drawOf(numbers, static_cast<int32_t>(table.size()) + 1));
    return table;
}

// `count` uniformly random draws (rounds 1..count) of six distinct ascending numbers and a distinct bonus, the
// same for the same seed.
inline DrawTable randomDrawTable(int count, uint32_t seed) {
    std::mt19937 engine(seed);
    std::array<int32_t, 43> all{};
    std::iota(all.begin(), all.end(), 1);
    DrawTable table;
    table.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        std::shuffle(all.begin(), all.end(), engine);
        std::array<int32_t, 6> numbers{};
        std::copy_n(all.begin(), 6, numbers.begin());
        std::sort(numbers.begin(), numbers.end());
        addDraw(table, numbers, all[6]);
    }
    return table;
}

// Draws of rounds first..last with distinct numbers, a date and prize data, the same for the same round.
inline DrawTable syntheticDraws(int32_t first, int32_t last) {
    DrawTable table;
    for (int32_t round = first; round <= last; ++round) {
        DrawRecord d;
        d.round = round;
        char date[16];
        std::snprintf(date, sizeof date, "2020/%02d/%02d", round % 12 + 1, round % 28 + 1);
        d.date = date;
        const int32_t base = round % 37 + 1;
        for (int i = 0; i < 6; ++i)
            d.numbers[static_cast<size_t>(i)] = base + i;
        d.bonus[0] = base + 6;
        for (size_t t = 0; t < 5; ++t) {
            d.tierWinners[t] = static_cast<int64_t>(t * 100 + 1);
            d.tierPrize[t] = 100000000 / static_cast<int64_t>(t * 10 + 1);
        }
        table.push_back(d);
    }
    return table;
}

// One stored ticket of round `round` in the group `groupId`.
inline HistoryEntry historyEntry(int32_t round, std::array<int32_t, 6> numbers, std::string mode = "",
                                 std::string groupId = "20240101000000") {
    HistoryEntry e;
    e.groupId = std::move(groupId);
    e.round = round;
    e.mode = std::move(mode);
    std::copy(numbers.begin(), numbers.end(), e.numbers.begin());
    return e;
}

} // namespace sorabito::testing
