#pragma once

// Fixture draw tables and history entries for every test area and the benchmarks: one seeded generator,
// a few small builders.

#include "data/DrawRecord.h"
#include "data/Format.h"
#include "data/GameSpec.h"
#include "history/HistoryEntry.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <numeric>
#include <random>
#include <string>
#include <vector>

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

// The rounds of a table, in its order.
inline std::vector<int32_t> roundsOf(const DrawTable& table) {
    std::vector<int32_t> rounds;
    for (const DrawRecord& d : table)
        rounds.push_back(d.round);
    return rounds;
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

// A history whose winners follow the sales and, for 3等 to 5等, a known taste of the players: every number up to
// 31 weighs lowTilt on the log scale, so a tier whose winners share j drawn numbers has exp(j/6 x lowTilt x the
// drawn numbers up to 31) times uniform play's winners (1等/2等 stay uniform); lowTilt 0 is uniform play. Prizes
// are the fund's shares of the sales, so the sales can be recovered from them; the same for the same seed.
// allBirthdaysFirst multiplies the 1等 winners of a six whose numbers are all 31 or less (the holders of such
// tickets), 1 leaving them uniform.
inline DrawTable playedHistory(int rounds, uint32_t seed, double lowTilt = 0.0, double allBirthdaysFirst = 1.0) {
    std::mt19937 engine(seed);
    std::vector<int32_t> numbers(43);
    std::iota(numbers.begin(), numbers.end(), 1);
    const std::array<double, 4> share{0.5085, 0.1526, 0.1648, 0.1741};
    const std::array<double, 5> chance{1.0 / 6096454, 6.0 / 6096454, 216.0 / 6096454, 9990.0 / 6096454,
                                       155400.0 / 6096454};
    DrawTable table;
    for (int r = 1; r <= rounds; ++r) {
        DrawRecord d;
        d.round = r;
        d.date = "2024/01/01";
        std::shuffle(numbers.begin(), numbers.end(), engine);
        std::copy_n(numbers.begin(), 6, d.numbers.begin());
        std::sort(d.numbers.begin(), d.numbers.begin() + 6);
        d.bonus[0] = numbers[6];
        const double low = static_cast<double>(
            std::count_if(d.numbers.begin(), d.numbers.begin() + 6, [](int32_t n) { return n <= 31; }));
        const double tickets = std::uniform_real_distribution<double>(6.0e6, 9.0e6)(engine);
        for (size_t t = 0; t < 5; ++t) {
            const double shared = t < 2 ? 0.0 : static_cast<double>(8 - t); // drawn numbers a winner holds
            const double taste = t == 0 && low == 6.0 ? allBirthdaysFirst : std::exp(shared / 6.0 * lowTilt * low);
            d.tierWinners[t] = std::poisson_distribution<int64_t>(tickets * chance[t] * taste)(engine);
        }
        const double fund = 0.45 * tickets * 200 - 1000.0 * static_cast<double>(d.tierWinners[4]);
        for (size_t t = 0; t < 4; ++t)
            if (d.tierWinners[t] > 0)
                d.tierPrize[t] =
                    static_cast<int64_t>(share[t] * fund / static_cast<double>(d.tierWinners[t])) / 100 * 100;
        d.tierPrize[4] = 1000;
        table.push_back(d);
    }
    return table;
}

// randomDrawTable with what a results file adds to every draw: a date (about two draws a week from 2000), seeded
// winner counts with prizes falling by tier, a carry-over on about one draw in three and the sales; the same for
// the same seed.
inline DrawTable pricedDrawTable(int count, uint32_t seed = 12345) {
    DrawTable table = randomDrawTable(count, seed);
    std::mt19937 rng(seed);
    const GameSpec& spec = gameSpec();
    for (size_t i = 0; i < table.size(); ++i) {
        DrawRecord& r = table[i];
        const int day = static_cast<int>(i);
        r.date = formatText("%04d/%02d/%02d", 2000 + (day / 104) % 9000, 1 + (day / 8) % 12, 1 + (day % 28));
        for (int t = 0; t < spec.tierCount; ++t) {
            r.tierWinners[static_cast<size_t>(t)] = static_cast<int64_t>(rng() % 100000) * (t + 1);
            r.tierPrize[static_cast<size_t>(t)] = 200000000 / (1 + t * t * 100);
        }
        r.carryOver = rng() % 3 == 0 ? 500000000 : 0;
        r.sales = 1500000000 + rng() % 1000000;
    }
    return table;
}

// A draw with a date and prize data: every tier has winners unless a count is given as 0.
inline DrawRecord drawOf(int32_t round, std::string date, std::array<int32_t, 6> numbers, int32_t bonus,
                         std::array<int64_t, 5> winners = {2, 5, 150, 7000, 120000},
                         std::array<int64_t, 5> prizes = {600000000, 10000000, 300000, 6000, 1000},
                         int64_t carryOver = 0) {
    DrawRecord draw = makeDraw(round, numbers, bonus);
    draw.date = std::move(date);
    for (size_t t = 0; t < winners.size(); ++t) {
        draw.tierWinners[t] = winners[t];
        draw.tierPrize[t] = prizes[t];
    }
    draw.carryOver = carryOver;
    return draw;
}

// The date of round `round` on a calendar of two draws a week from the first draw: round 1 on Thursday
// 2000/10/05, then every Monday and Thursday ("2000/10/09" for round 2), so that dates rise with the rounds.
inline std::string drawDateOfRound(int32_t round) {
    using namespace std::chrono;
    const int32_t n = std::max(round, 1) - 1;
    const sys_days day = sys_days{year{2000} / October / 5} + days{7 * (n / 2) + 4 * (n % 2)};
    const year_month_day ymd{day};
    return formatText("%04d/%02u/%02u", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                      static_cast<unsigned>(ymd.day()));
}

// Draws of rounds first..last with distinct numbers, a date (drawDateOfRound) and prize data, the same for the
// same round.
inline DrawTable syntheticDraws(int32_t first, int32_t last) {
    DrawTable table;
    for (int32_t round = first; round <= last; ++round) {
        DrawRecord d;
        d.round = round;
        d.date = drawDateOfRound(round);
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

// A ticket of round `round` recorded at `dateTime` (by default on the fixtures' draw day, before sales close).
inline HistoryEntry recordedEntry(int32_t round, std::string mode, std::array<int32_t, 6> numbers,
                                  std::string dateTime = "2024/01/01 12:00") {
    HistoryEntry e = historyEntry(round, numbers, std::move(mode), "20240101120000");
    e.dateTime = std::move(dateTime);
    return e;
}

// `tickets` stored tickets in runs of `perRun`, each run with a group id and time of its own (in 2024), rounds
// from `firstRound` up, mode "P" with every weight 50 and the hot window 10; ticket i holds the six numbers from
// i % 37 + 1 up.
inline HistoryList historyRuns(int tickets, int perRun = 5, int32_t firstRound = 1000) {
    HistoryList list;
    for (int i = 0; i < tickets; ++i) {
        const int run = i / perRun;
        const int month = run / 672 % 12 + 1, day = run / 24 % 28 + 1, hour = run % 24, minute = run % 60;
        const int32_t base = i % 37 + 1;
        HistoryEntry e = historyEntry(firstRound + run, {base, base + 1, base + 2, base + 3, base + 4, base + 5}, "P",
                                      formatText("2024%02d%02d%02d%02d00", month, day, hour, minute));
        e.dateTime = formatText("2024/%02d/%02d %02d:%02d", month, day, hour, minute);
        e.hotCold = e.oddEven = e.highLow = e.sum = e.tail = 50;
        e.hotWindow = 10;
        e.no = i % perRun + 1;
        list.push_back(e);
    }
    return list;
}

} // namespace sorabito::testing
