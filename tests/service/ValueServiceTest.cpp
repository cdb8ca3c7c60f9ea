#include "service/ValueService.h"
#include "service/PageSettings.h"
#include "service/PayoutBasis.h"
#include "support/DrawTables.h"
#include "support/TempFolder.h"
#include "support/ValueTicketCounts.h"

#include <gtest/gtest.h>

namespace sorabito {
namespace {

using test::TempFolder;

TEST(ValueSettings, TheValueSectionStandsAndThePredictCountFillsInWhereItIsMissing) {
    for (const auto& c : test::valueTicketCountCases()) {
        TempFolder folder;
        const std::string path = folder.file("SorabitoL6.ini");
        if (*c.ini)
            test::writeBytes(path, c.ini);
        EXPECT_EQ(readValueSettings(path).ticketCount, c.count) << c.ini;
    }
}

TEST(ValueSettings, WrittenUnderTheValueSectionAndReadBack) {
    TempFolder folder;
    const std::string path = folder.file("SorabitoL6.ini");
    test::writeBytes(path, "[Predict]\r\nTicketCount=20\r\n");
    ASSERT_EQ(writeValueSettings(path, ValueSettings{5}), IniWrite::Saved);
    EXPECT_EQ(readValueSettings(path), ValueSettings{5});
    EXPECT_EQ(readIniString(path, "Value", "TicketCount", ""), "5");
    EXPECT_EQ(readPredictSettings(path).ticketCount, 20) << "the predict page keeps its own count";
}

// A table the model cannot be fitted on: no outlook, no valuation, no report, and the one refusal for all.
TEST(ValueService, TooFewPrizedRoundsGiveNothingToShow) {
    const DrawTable few = testing::pricedDrawTable(30, 7);
    PayoutBasis basis = fitPayoutBasis(few);
    EXPECT_EQ(nextRoundOutlook(basis, few), nullptr);
    EXPECT_FALSE(valueOneTicket(few, 0, Pick{1, 2, 3, 4, 5, 6}));
    EXPECT_FALSE(popularityReport(few));
    EXPECT_EQ(popularityRefusal(), "当せん口数と金額のある回が少なすぎて、人気を見積もれません。");
    EXPECT_EQ(validatePayoutBasis(few, &basis).heldOutRounds, 0);
}

TEST(ValueService, PageTextsWaitForTheValidationAndCarryTheCaution) {
    EXPECT_EQ(valueValidationText(nullptr), "モデルの検証 (見ていない回での当てはまり) を計算しています…");
    const PopularityValidation none;
    EXPECT_EQ(valueValidationText(&none), "人気の見積もりを確かめる回がありません。");
    EXPECT_EQ(valuePageNote().rfind(std::string(payoutCaution()), 0), 0u);
    EXPECT_EQ(valueBestColumns(), (std::vector<std::string>{"組み合わせ", "人気", "期待払戻", "還元率"}));
}

} // namespace
} // namespace sorabito
