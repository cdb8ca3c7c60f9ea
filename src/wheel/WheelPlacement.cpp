#include "wheel/WheelPlacement.h"

#include <algorithm>
#include <bit>
#include <random>

namespace sorabito {

std::array<int32_t, 6> ticketNumbers(PositionMask ticket, std::span<const int32_t> numberAtPosition) {
    std::array<int32_t, 6> numbers{};
    int i = 0;
    for (PositionMask rest = ticket; rest && i < 6; rest &= rest - 1)
        numbers[i++] = numberAtPosition[std::countr_zero(rest)];
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

WheelPlacement placeForPayout(std::span<const PositionMask> tickets, std::vector<int32_t> numbers,
                              const TicketScore& scoreOfTicket, uint64_t seed, int64_t maxScores) {
    std::sort(numbers.begin(), numbers.end());
    WheelPlacement placement;
    placement.numberAtPosition = numbers;
    const auto n = static_cast<int>(numbers.size());
    std::vector<double> scores(tickets.size());
    for (size_t i = 0; i < tickets.size(); ++i) {
        scores[i] = scoreOfTicket(ticketNumbers(tickets[i], placement.numberAtPosition));
        placement.plainSum += scores[i];
    }
    int64_t asked = static_cast<int64_t>(tickets.size());
    std::vector<std::pair<int, int>> pairs;
    for (int a = 0; a < n; ++a)
        for (int b = a + 1; b < n; ++b)
            pairs.emplace_back(a, b);
    std::mt19937_64 rng(seed);
    std::vector<size_t> touched;
    std::vector<double> fresh;
    bool improved = true;
    while (improved && asked < maxScores) {
        improved = false;
        std::shuffle(pairs.begin(), pairs.end(), rng);
        for (auto [a, b] : pairs) {
            if (asked >= maxScores)
                break;
            const PositionMask both = (1u << a) | (1u << b);
            touched.clear();
            for (size_t i = 0; i < tickets.size(); ++i) {
                const PositionMask held = tickets[i] & both;
                if (held != 0 && held != both) // a ticket with both positions keeps its numbers
                    touched.push_back(i);
            }
            if (touched.empty())
                continue;
            std::swap(placement.numberAtPosition[a], placement.numberAtPosition[b]);
            double gain = 0;
            fresh.clear();
            for (size_t i : touched) {
                fresh.push_back(scoreOfTicket(ticketNumbers(tickets[i], placement.numberAtPosition)));
                gain += fresh.back() - scores[i];
            }
            asked += static_cast<int64_t>(touched.size());
            if (gain > 1e-12 * std::max(1.0, std::abs(placement.plainSum))) {
                for (size_t j = 0; j < touched.size(); ++j)
                    scores[touched[j]] = fresh[j];
                improved = true;
            } else {
                std::swap(placement.numberAtPosition[a], placement.numberAtPosition[b]);
            }
        }
    }
    // The sum of the placement found, added up afresh.
    placement.placedSum = 0;
    for (double s : scores)
        placement.placedSum += s;
    if (placement.placedSum < placement.plainSum) { // rounding only: keep the plain placement
        placement.numberAtPosition = numbers;
        placement.placedSum = placement.plainSum;
    }
    return placement;
}

} // namespace sorabito
