#include "payout/WholePatterns.h"

#include "SmallGame.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace sorabito {
namespace {

constexpr PatternSet bit(WholePattern p) {
    return patternBit(p);
}

TEST(WholePatterns, namesTheShapesPlayersChooseAsAWhole) {
    using P = WholePattern;
    PatternContext context;
    context.lastSix = maskOfPick({2, 9, 17, 24, 33, 41});
    context.pastSixes = {maskOfPick({4, 11, 19, 20, 35, 43})};
    const struct {
        Pick six;
        PatternSet expected;
    } cases[] = {
        {{1, 2, 3, 4, 5, 6}, bit(P::FullRun) | bit(P::SlipLine) | bit(P::AllBirthdays)}, // on the sheet's first row
        {{38, 39, 40, 41, 42, 43}, bit(P::FullRun)},                                     // across two rows
        {{1, 2, 3, 4, 5, 9}, bit(P::LongRun) | bit(P::AllBirthdays)},
        {{1, 2, 3, 4, 6, 7}, bit(P::SlipLine) | bit(P::AllBirthdays)},   // six of row 1, a run of 4
        {{7, 14, 21, 28, 35, 42}, bit(P::Multiples) | bit(P::SlipLine)}, // the last column
        {{5, 10, 15, 20, 25, 30}, bit(P::Multiples) | bit(P::RoundNumbers) | bit(P::AllBirthdays)},
        {{1, 8, 15, 22, 29, 36}, bit(P::Progression) | bit(P::SlipLine)}, // the first column
        {{1, 8, 15, 22, 29, 43}, bit(P::SlipLine)},                       // the first column again
        {{1, 9, 17, 25, 33, 41}, bit(P::Progression) | bit(P::SlipLine)}, // a diagonal
        {{6, 12, 18, 24, 30, 36}, bit(P::Multiples) | bit(P::SlipLine)},  // the other diagonal
        {{5, 11, 17, 23, 29, 35}, bit(P::Progression)},                   // step 6 off the sheet's edge
        {{5, 10, 20, 25, 35, 40}, bit(P::RoundNumbers)},
        {{2, 9, 17, 24, 33, 41}, bit(P::LastSix)},
        {{4, 11, 19, 20, 35, 43}, bit(P::PastSix)},
        {{3, 11, 19, 26, 34, 40}, 0},
        {{3, 7, 12, 15, 21, 27}, bit(P::AllBirthdays)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wholePatternsOf(c.six, 43, context), c.expected) << c.six[0] << "-" << c.six[5];
}

// Every ticket with a pattern other than all-birthdays is on the rare list, and no other ticket is.
TEST(WholePatterns, listsEveryRarePatternTicket) {
    for (int32_t top : {20, 33}) {
        PatternContext context;
        context.lastSix = maskOfPick({2, 5, 9, 11, 14, 19});
        context.pastSixes = {maskOfPick({1, 3, 6, 10, 15, 20}), maskOfPick({3, 4, 8, 12, 16, 17})};
        std::sort(context.pastSixes.begin(), context.pastSixes.end());
        const std::vector<uint64_t> rare = rarePatternTickets(top, context);
        ASSERT_TRUE(std::is_sorted(rare.begin(), rare.end()));
        size_t found = 0;
        for (const Pick& c : testing::allPicks(top)) {
            const bool patterned = (wholePatternsOf(c, top, context) & ~bit(WholePattern::AllBirthdays)) != 0;
            const bool listed = std::binary_search(rare.begin(), rare.end(), maskOfPick(c));
            ASSERT_EQ(listed, patterned) << c[0] << " " << c[1] << " " << c[2] << " " << c[3] << " " << c[4] << " "
                                         << c[5];
            found += listed;
        }
        EXPECT_EQ(found, rare.size());
    }
}

TEST(WholePatterns, priorsNameTheirSource) {
    for (int k = 0; k < kWholePatterns; ++k) {
        const PatternPrior& prior = wholePatternPrior(static_cast<WholePattern>(k));
        EXPECT_FALSE(prior.source.empty()) << k;
        EXPECT_GT(prior.logSpread, 0.0) << k;
    }
    // The shapes with published counts are held far above an average ticket.
    EXPECT_GE(wholePatternPrior(WholePattern::FullRun).popularity, 270.0);
    EXPECT_GE(wholePatternPrior(WholePattern::Multiples).popularity, 270.0);
    EXPECT_GE(wholePatternPrior(WholePattern::LastSix).popularity, 18.0);
}

} // namespace
} // namespace sorabito
