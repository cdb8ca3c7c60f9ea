/*
 * Checks the generation of scored tickets from a draw table, with lists of numbers to include and
 * to exclude. Candidates are drawn with weights that favour overdue numbers, pass the filter and
 * scores of scoreStatTicket, and are kept apart by a limit on shared numbers; a second pass fills
 * up when that limit leaves too few. The fixture holds the table, weights and seeded engine that
 * the tests share through generate.
 */
#include "stats/StatGeneration.h"

#include "stats/StatScoring.h"
#include "support/DrawTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <vector>

namespace sorabito {
namespace {

int sharedNumbers(const Ticket& a, const Ticket& b) {
    int shared = 0;
    // Counts the six main places only. The seventh is 0 on generated tickets and would otherwise
    // look like one more shared number.
    for (int i = 0; i < 6; ++i)
        shared += std::count(b.numbers.begin(), b.numbers.begin() + 6, a.numbers[static_cast<size_t>(i)]) > 0;
    return shared;
}

int largestOverlap(const std::vector<Ticket>& tickets) {
    int largest = 0;
    for (size_t i = 0; i < tickets.size(); ++i)
        for (size_t j = i + 1; j < tickets.size(); ++j)
            largest = std::max(largest, sharedNumbers(tickets[i], tickets[j]));
    return largest;
}

// GoogleTest builds a new fixture for each test, so each starts from the same engine state; a
// second generate call within one test carries on from where the first left it.
class StatGenerationTest : public ::testing::Test {
protected:
    const DrawTable table = testing::randomDrawTable(400, 11);
    const StatWeights weights{60, 40, 30, 300};
    std::mt19937 engine{2024};

    std::vector<Ticket> generate(int count, std::vector<int32_t> include, std::vector<int32_t> exclude = {}) {
        return generateStatTickets(table, weights, count, include, exclude, engine);
    }
};

TEST_F(StatGenerationTest, PickWeightGrowsWithZUpToTheCap) {
    struct Case {
        double z;
        int32_t gapWeight;
        double weight;
    };
    // The rows fit 1 + 2 x z x gapWeight / 100 held between 1 and 7. For z = 2 and 25 that is 1 +
    // 1 = 2; for z = 5 and 100 it would be 11 and is cut to 7. A negative z or weight leaves the
    // neutral 1.
    const Case cases[] = {{-1.0, 100, 1.0}, {0.0, 100, 1.0}, {1.0, 50, 2.0},   {3.0, 100, 7.0}, {5.0, 100, 7.0},
                          {2.0, 0, 1.0},    {2.0, 25, 2.0},  {3.0, -100, 1.0}, {3.0, 250, 7.0}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(statPickWeight(c.z, c.gapWeight), c.weight) << c.z << " " << c.gapWeight;
}

TEST_F(StatGenerationTest, TicketsAreScoredHonourTheListsAndComeBestFirst) {
    const std::vector<int32_t> include{7, 30};
    const std::vector<int32_t> exclude{1, 2, 3, 40, 41};
    const auto tickets = generate(20, include, exclude);
    ASSERT_EQ(tickets.size(), 20u);

    // Built from the same draws and weights as the generator uses, so scoring a ticket again must
    // reproduce it in full.
    const StatRunTables tables = prepareStatTables(table, weights);
    for (size_t i = 0; i < tickets.size(); ++i) {
        SCOPED_TRACE(i);
        const Ticket& t = tickets[i];
        EXPECT_TRUE(std::is_sorted(t.numbers.begin(), t.numbers.begin() + 6));
        // Finds repeats only because the numbers are sorted, as checked just before.
        EXPECT_EQ(std::adjacent_find(t.numbers.begin(), t.numbers.begin() + 6), t.numbers.begin() + 6);
        for (int32_t n : include)
            EXPECT_NE(std::find(t.numbers.begin(), t.numbers.end(), n), t.numbers.end());
        for (int32_t n : exclude)
            EXPECT_EQ(std::find(t.numbers.begin(), t.numbers.end(), n), t.numbers.end());
        const auto rescored = scoreStatTicket(std::span(t.numbers.data(), 6), tables);
        ASSERT_TRUE(rescored);
        EXPECT_EQ(*rescored, t);
        if (i > 0) {
            EXPECT_LE(t.total, tickets[i - 1].total);
        }
    }
}

TEST_F(StatGenerationTest, TwoIncludedNumbersKeepTicketsToThreeSharedNumbers) {
    // The argument is the number of places still free, 6 - 2 = 4. The two included numbers are
    // shared by all tickets, so a limit of 3 leaves room for one more in common.
    EXPECT_EQ(statOverlapLimitFor(4), 3);
    const auto tickets = generate(20, {5, 33});
    ASSERT_EQ(tickets.size(), 20u);
    // The best candidates crowd around the same overdue numbers, so the limit is reached but never passed.
    EXPECT_EQ(largestOverlap(tickets), 3);
}

TEST_F(StatGenerationTest, ThreeIncludedNumbersLetSimilarTicketsThrough) {
    // Three included numbers already use up a limit of 3. The limit becomes 6, which two different
    // tickets cannot exceed.
    EXPECT_EQ(statOverlapLimitFor(3), 6);
    const auto tickets = generate(10, {5, 20, 33});
    ASSERT_EQ(tickets.size(), 10u);
    EXPECT_GT(largestOverlap(tickets), 3);
    for (size_t i = 1; i < tickets.size(); ++i)
        EXPECT_LE(tickets[i].total, tickets[i - 1].total);
}

TEST_F(StatGenerationTest, SixIncludedNumbersGiveOneTicketOrNone) {
    const auto one = generate(5, {31, 4, 9, 16, 25, 36, 42}); // the six smallest are taken
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].numbers, (std::array<int32_t, 7>{4, 9, 16, 25, 31, 36, 0}));

    // Too few free places is not the cause here: the only possible ticket fails the balance
    // filter, so nothing is returned.
    EXPECT_TRUE(generate(5, {2, 4, 6, 8, 10, 12}).empty()); // six even, six low

    // Every other number excluded leaves nothing to draw from, and nothing is needed.
    const std::vector<int32_t> six{4, 9, 16, 25, 31, 36};
    std::vector<int32_t> rest;
    for (int32_t n = 1; n <= 43; ++n)
        if (std::find(six.begin(), six.end(), n) == six.end())
            rest.push_back(n);
    // With six included numbers the pool of others may be empty, and the result must match the run
    // that had the whole pool.
    const auto alone = generate(5, six, rest);
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_EQ(alone[0].numbers, one[0].numbers);
}

TEST_F(StatGenerationTest, NothingToMake) {
    std::vector<int32_t> mostNumbers;
    for (int32_t n = 1; n <= 38; ++n)
        mostNumbers.push_back(n);
    EXPECT_TRUE(generate(5, {}, mostNumbers).empty()); // five numbers left for six places
    EXPECT_TRUE(generate(0, {}).empty());
    EXPECT_TRUE(generateStatTickets({}, weights, 5, {}, {}, engine).empty());
}

TEST_F(StatGenerationTest, SecondPassFillsUpWhenTicketsCannotBeKeptApart) {
    // Four places from six numbers: 15 combinations, any two of which share at least four numbers with the
    // two included ones, so the first pass can take only the best.
    const std::vector<int32_t> kept{3, 8, 14, 22, 27, 35, 38, 41};
    std::vector<int32_t> exclude;
    for (int32_t n = 1; n <= 43; ++n)
        if (std::find(kept.begin(), kept.end(), n) == kept.end())
            exclude.push_back(n);
    const StatRunTables tables = prepareStatTables(table, weights);
    size_t passing = 0;
    // Each bit stands for one of the six optional numbers, and the masks with four bits set are
    // the 15 combinations.
    for (unsigned mask = 0; mask < 64; ++mask) {
        if (std::popcount(mask) != 4)
            continue;
        std::vector<int32_t> numbers{27, 38};
        for (int bit = 0; bit < 6; ++bit)
            if (mask & (1u << bit))
                numbers.push_back(std::array{3, 8, 14, 22, 35, 41}[static_cast<size_t>(bit)]);
        std::sort(numbers.begin(), numbers.end());
        passing += scoreStatTicket(numbers, tables).has_value() ? 1 : 0;
    }
    // Makes sure the filter leaves enough combinations for the 12 tickets asked for below;
    // otherwise a short result would say nothing about the second pass.
    ASSERT_GE(passing, 12u);

    const auto tickets = generate(12, {27, 38}, exclude);
    ASSERT_EQ(tickets.size(), 12u);
    // Even when the overlap limit is given up, no ticket may appear twice.
    for (size_t i = 0; i < tickets.size(); ++i)
        for (size_t j = i + 1; j < tickets.size(); ++j)
            EXPECT_LT(sharedNumbers(tickets[i], tickets[j]), 6);
    // An overlap above 3 shows that tickets beyond the first pass's limit were let in.
    EXPECT_GT(largestOverlap(tickets), 3);
}

} // namespace
} // namespace sorabito
