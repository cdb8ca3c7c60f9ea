#pragma once

#include "payout/PayoutTypes.h"

#include <array>
#include <bit>
#include <cstdint>
#include <string_view>
#include <vector>

namespace sorabito {

// Shapes that players choose as a whole ticket. Their holders cannot be read off the 3等–5等 winners (a drawn
// six almost never is such a shape), so each has its own term: fitted on the 1等 winners of the rounds whose
// drawn six had the shape, and held at a prior taken from published counts of other lotteries where no round did.
enum class WholePattern {
    FullRun,      // six in a row: 1-2-3-4-5-6, 38-…-43
    LongRun,      // five in a row and one other number
    Multiples,    // d, 2d, …, 6d: 7-14-21-28-35-42, 5-10-15-20-25-30
    Progression,  // six at an equal step of 2 or more that do not start at the step
    SlipLine,     // six on one row, column or diagonal of the mark sheet (seven numbers a row)
    LastSix,      // the round before's six
    PastSix,      // the six of any earlier round
    RoundNumbers, // every number a multiple of five
    AllBirthdays, // every number a day of the month (1–31)
};
inline constexpr int kWholePatterns = 9;

// One bit per WholePattern.
using PatternSet = uint32_t;
inline constexpr PatternSet patternBit(WholePattern p) {
    return PatternSet{1} << static_cast<int>(p);
}

// What a round's players could copy: the round before's six and every earlier six (as number masks, sorted).
struct PatternContext {
    uint64_t lastSix = 0;
    std::vector<uint64_t> pastSixes;
};

uint64_t maskOfPick(const Pick& numbers);
// The six numbers of a mask, ascending.
inline Pick pickOfMask(uint64_t mask) {
    Pick pick{};
    size_t k = 0;
    for (; mask != 0 && k < pick.size(); mask &= mask - 1)
        pick[k++] = std::countr_zero(mask);
    return pick;
}

std::string_view wholePatternName(WholePattern p);

// The patterns a ticket (six ascending numbers of 1..maxNumber) has.
PatternSet wholePatternsOf(const Pick& numbers, int32_t maxNumber, const PatternContext& context);

// The prior of a pattern: the ticket's popularity relative to an average ticket (how many more players hold it),
// its uncertainty as the standard deviation of its logarithm, and where the figure comes from.
struct PatternPrior {
    double popularity = 1.0;
    double logSpread = 1.0;
    std::string_view source;
};
const PatternPrior& wholePatternPrior(WholePattern p);

// Every ticket of 1..maxNumber with a pattern other than AllBirthdays (the rare ones: a few thousand), as masks,
// ascending. AllBirthdays holds one ticket in eight and is told by the highest number alone.
std::vector<uint64_t> rarePatternTickets(int32_t maxNumber, const PatternContext& context);

} // namespace sorabito
