/*
 * Checks scoreTicket against hand-filled profiles whose histogram entries turn each expected score
 * into a simple fraction. The first three tests start from typicalProfile, where kTicket sits on
 * the largest entry of each histogram, and then lower single entries or change the weights. The
 * sum and tail tests fill in just the fields their theory needs, one table row per rule. The last
 * test builds its profile from random draws, to cover a history shorter than the hot window.
 */
#include "theory/TicketScoring.h"

#include "theory/TheoryTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace sorabito {
namespace {

Ticket score(const TheoryProfile& profile, std::vector<int32_t> numbers, TheoryWeights weights = {}) {
    return scoreTicket(gameSpec(), profile, weights, numbers);
}

// Ticket 3 8 17 22 31 40: odd 3, low 4, sum 121 (bucket 10), hot 3 and 8, tails 3 8 7 2 1 0.
const std::vector<int32_t> kTicket{40, 3, 17, 22, 8, 31};

// A profile in which that ticket has the most frequent shape in every theory.
TheoryProfile typicalProfile() {
    TheoryProfile p;
    p.drawCount = 40;
    p.hotWindow = 10;
    p.oddHistogram = {1, 2, 8, 20, 7, 2, 0};
    p.lowHistogram = {0, 2, 6, 10, 20, 2, 0};
    p.hotHistogram = {3, 6, 12, 2, 1, 0, 0};
    // Bucket 9 stays just under the peak, so a test that lowers bucket 10 to 6 gets 6/11; without
    // it the 6 would be the largest entry and score 1.
    p.sumHistogram[9] = 11;
    p.sumHistogram[10] = 12;
    p.sumMean = 130;
    p.lastSum = 120;
    p.recentTailCount.fill(6);
    p.isHot[3] = p.isHot[8] = p.isHot[41] = true;
    return p;
}

TEST(TicketScoring, sortsTheNumbersAndCountsTheShape) {
    const Ticket t = score(typicalProfile(), kTicket);
    EXPECT_EQ(t.numbers, (std::array<int32_t, 7>{3, 8, 17, 22, 31, 40, 0}));
    EXPECT_EQ(t.oddCount, 3);
    EXPECT_EQ(t.lowCount, 4);
    EXPECT_EQ(t.sum, 121);
    EXPECT_EQ(t.hotCount, 2);
    EXPECT_EQ(t.overdueCount + t.pairCount + t.zoneHits, 0);
}

TEST(TicketScoring, mostTypicalShapeScoresFullMarksWhateverTheWeights) {
    // The total is 100 times the weighted mean of the five theory scores. With each score at 1 the
    // weights cancel out: {1, 2, 3, 4, 5} gives 100 * 15 / 15.
    const TheoryWeights weightings[] = {{}, {100, 0, 0, 0, 0, 10}, {1, 2, 3, 4, 5, 10}, {0, 0, 0, 0, 7, 10}};
    for (const TheoryWeights& weights : weightings)
        EXPECT_DOUBLE_EQ(score(typicalProfile(), kTicket, weights).total, 100.0) << weights.hotCold;
}

TEST(TicketScoring, eachTheoryIsItsShareOfTheLargestEntry) {
    TheoryProfile p = typicalProfile();
    p.hotHistogram[2] = 3;  // now 3 of 6
    p.oddHistogram[3] = 5;  // 5 of 8
    p.lowHistogram[4] = 0;  // 0 of 10
    p.sumHistogram[10] = 6; // 6 of 11
    const Ticket t = score(p, kTicket);
    EXPECT_DOUBLE_EQ(t.hotScore, 0.5);
    EXPECT_DOUBLE_EQ(t.oddEvenScore, 5.0 / 8.0);
    EXPECT_DOUBLE_EQ(t.highLowScore, 0.0);
    EXPECT_DOUBLE_EQ(t.sumScore, 6.0 / 11.0);
    EXPECT_DOUBLE_EQ(score(p, kTicket, {100, 0, 0, 0, 0, 10}).total, 50.0);
    // With the five theory weights at 0 there is nothing to divide by, and the total is 0 rather
    // than NaN.
    EXPECT_DOUBLE_EQ(score(p, kTicket, {0, 0, 0, 0, 0, 10}).total, 0.0);
    EXPECT_DOUBLE_EQ(score(p, kTicket, {0, 10, 10, 0, 0, 10}).total, 100.0 * (5.0 / 8.0) / 2.0);
}

TEST(TicketScoring, sumScoreHalvesOutsideTheRangeAndLeansBackToTheMiddle) {
    // The bucket's share is halved when the ticket's sum lies outside the range (99 and 171 do,
    // 100 does not). It is multiplied by 1.3 when the last sum was outside and this one lies on
    // the other side of the mean: 171 after 90 with mean 130 gives 1 * 0.5 * 1.3 = 0.65.
    struct Case {
        std::vector<int32_t> numbers;
        int32_t bucketShare; // of 4
        int32_t lastSum;
        double mean;
        double expected;
    } const cases[] = {
        {{23, 25, 28, 30, 31, 34}, 4, 120, 130, 0.5},  // sum 171
        {{23, 25, 28, 30, 31, 34}, 4, 90, 130, 0.65},  // after a low draw, above the mean
        {{23, 25, 28, 30, 31, 34}, 4, 90, 180, 0.5},   // after a low draw but below the mean
        {{23, 25, 28, 30, 31, 34}, 4, 180, 180, 0.65}, // after a high draw, below the mean
        {{23, 25, 28, 30, 31, 34}, 2, 120, 130, 0.25},
        {{5, 10, 15, 20, 21, 28}, 4, 120, 130, 0.5}, // sum 99
        {{5, 10, 15, 20, 21, 29}, 4, 120, 130, 1.0}, // sum 100
        {{5, 10, 15, 20, 21, 29}, 4, 180, 130, 1.0}, // capped at 1
        {{5, 10, 15, 20, 21, 29}, 2, 180, 130, 0.65},
        {{5, 10, 15, 20, 21, 29}, 2, 100, 90, 0.5}, // 100 is not below the range
    };
    for (const Case& c : cases) {
        TheoryProfile p;
        // Keeps the largest entry at 4, so a bucketShare of 2 counts as 2/4 and not as 2/2.
        p.sumHistogram[3] = 4;
        int sum = 0;
        for (int32_t n : c.numbers)
            sum += n;
        p.sumHistogram[sumBucket(sum)] = c.bucketShare;
        p.lastSum = c.lastSum;
        p.sumMean = c.mean;
        EXPECT_DOUBLE_EQ(score(p, c.numbers).sumScore, c.expected) << sum << " " << c.lastSum << " " << c.mean;
    }
}

TEST(TicketScoring, tailScorePenalisesTheRarestRecentTailOnce) {
    // The score is the mean of each number's tail count over the largest count, times 0.6 if the
    // rarest tail is played. For {30, 1, 2, 3, 4, 5} that is (1/3 + 5) / 6 * 0.6 = 0.533. Counts
    // that are all 0 give 0, not a division by zero.
    struct Case {
        std::array<int32_t, 10> tails;
        std::vector<int32_t> numbers;
        double expected;
    } const cases[] = {
        {{6, 6, 6, 6, 6, 6, 6, 6, 6, 6}, {10, 20, 1, 2, 3, 4}, 1.0}, // all equal: no factor
        {{1, 3, 3, 3, 3, 3, 3, 3, 3, 3}, {1, 2, 3, 4, 5, 6}, 1.0},   // rare tail unused
        {{1, 3, 3, 3, 3, 3, 3, 3, 3, 3}, {30, 1, 2, 3, 4, 5}, (1.0 / 3 + 5) / 6 * 0.6},
        {{1, 3, 3, 3, 3, 3, 3, 3, 3, 3}, {10, 20, 1, 2, 3, 4}, (2.0 / 3 + 4) / 6 * 0.6}, // applied once
        {{0, 4, 2, 4, 4, 4, 4, 4, 4, 4}, {12, 22, 1, 3, 4, 5}, (0.5 + 0.5 + 4) / 6},     // 2 is not the rarest
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {1, 2, 3, 4, 5, 6}, 0.0},
    };
    for (const Case& c : cases) {
        TheoryProfile p;
        p.recentTailCount = c.tails;
        EXPECT_DOUBLE_EQ(score(p, c.numbers).tailScore, c.expected) << c.numbers[0] << " " << c.tails[0];
    }
}

TEST(TicketScoring, profileShorterThanItsWindowGivesNoHotScore) {
    const DrawTable table = testing::randomDrawTable(9, 4);
    const TheoryProfile p = buildTheoryProfile(table, 9, 10);
    // The second ticket repeats the ninth draw, so its numbers did come up lately; with 9 draws
    // for a window of 10 its hot score must still be 0.
    for (const auto& numbers : {std::vector<int32_t>{1, 2, 3, 4, 5, 6},
                                std::vector<int32_t>(table[8].numbers.begin(), table[8].numbers.begin() + 6)}) {
        const Ticket t = score(p, numbers);
        EXPECT_EQ(t.hotScore, 0.0);
        EXPECT_GT(t.oddEvenScore, 0.0);
    }
}

} // namespace
} // namespace sorabito
