#include "payout/ValueTickets.h"
#include "payout/PayoutOutlook.h"

#include "RealHistory.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace sorabito {
namespace {

TEST(ValueTickets, proposesTicketsKeptApartThatHonourTheLists) {
    const ValueProposal proposal = proposeValueTickets(testing::realHistory(), 2086, 5, {7}, {43, 42});
    ASSERT_TRUE(proposal.refusal.empty()) << proposal.refusal;
    ASSERT_EQ(proposal.tickets.size(), 5u);
    for (size_t i = 0; i < proposal.tickets.size(); ++i) {
        const auto& n = proposal.tickets[i].numbers;
        EXPECT_NE(std::find(n.begin(), n.begin() + 6, 7), n.begin() + 6);
        EXPECT_EQ(std::find(n.begin(), n.begin() + 6, 43), n.begin() + 6);
        EXPECT_EQ(std::find(n.begin(), n.begin() + 6, 42), n.begin() + 6);
        EXPECT_EQ(n[6], 0);
        EXPECT_DOUBLE_EQ(proposal.tickets[i].total, proposal.values[i].returnRate * 100.0);
        EXPECT_LT(proposal.tickets[i].total, 100.0); // below the ticket's price
        EXPECT_GT(proposal.values[i].expectedPayout, proposal.averagePayout);
        if (i > 0) {
            EXPECT_LE(proposal.tickets[i].total, proposal.tickets[i - 1].total);
        }
        for (size_t j = 0; j < i; ++j) {
            const auto& m = proposal.tickets[j].numbers;
            const auto shared = std::count_if(n.begin(), n.begin() + 6, [&](int32_t x) {
                return std::find(m.begin(), m.begin() + 6, x) != m.begin() + 6;
            });
            EXPECT_LE(shared, 3);
        }
    }
    EXPECT_NE(proposal.parameterText.find("当せんしやすくはなりません"), std::string::npos);
    EXPECT_EQ(proposal.parameterText.find("点"), std::string::npos) << "the tickets are ranked, not scored";
}

TEST(PayoutOutlook, valuesAPastRoundWithAModelFittedOnce) {
    const DrawTable& table = testing::realHistory();
    const PopularityModel fitted = fitPopularityModel(table, 1800);
    const PayoutOutlook once = payoutOutlookWith(fitted, table, 1801);
    const PayoutOutlook fresh = preparePayoutOutlook(table, 1801);
    const Pick ticket{3, 7, 12, 15, 21, 27};
    EXPECT_EQ(once.round, 1801);
    EXPECT_DOUBLE_EQ(valueTicket(once.model, ticket).expectedPayout, valueTicket(fresh.model, ticket).expectedPayout);
    // Later rounds: the previous draws and the carry-over move, the weights stay.
    const PayoutOutlook later = payoutOutlookWith(fitted, table, 2000);
    EXPECT_EQ(later.model.popularity.coefficients, fitted.coefficients);
    EXPECT_EQ(later.model.outlook.carryOver, table[1998].carryOver);
    EXPECT_EQ(later.model.popularity.targetRound, 2000);
}

TEST(ValueTickets, refusesWithoutEnoughRoundsWithPrizes) {
    DrawTable few(testing::realHistory().begin(), testing::realHistory().begin() + 150);
    const ValueProposal proposal = proposeValueTickets(few, 151, 5, {}, {});
    EXPECT_TRUE(proposal.tickets.empty());
    EXPECT_NE(proposal.refusal.find("人気を見積もれません"), std::string::npos);
}

} // namespace
} // namespace sorabito
