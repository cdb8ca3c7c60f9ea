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

// The sentence names what is measured and the intervals, and says plainly when 1等/2等 cannot be told from
// uniform play (the gain's interval includes 0).
TEST(ValueService, ValidationSentenceSaysWhatIsMeasuredAndWhenTheDataCannotTell) {
    PopularityValidation v;
    v.cutRound = 1800;
    v.heldOutRounds = 285;
    v.blocks = {{1801, 1900, {}}, {1901, 2085, {}}};
    v.model[1] = {0.712, 0.72, 0.87, {0.651, 0.764}, {0.83, 0.9}, 285};
    v.model[2] = {0.794, 0.80, 0.94, {0.748, 0.832}, {0.93, 0.96}, 285};
    v.yardstick[1].r2 = 0.67;
    v.yardstick[2].r2 = 0.84;
    v.wholeTickets.rounds = 285;
    struct Case {
        Interval gain;
        const char* ending;
    };
    for (const Case& c :
         {Case{{-0.01, 0.03}, "1等・2等の当せん口数が均等な買い方と違うかは、データからは見分けられません。"},
          Case{{0.02, 0.06}, "1等・2等の当せん口数も、均等な買い方より言い当てます。"},
          Case{{-0.06, -0.02}, "1等・2等の当せん口数は、均等な買い方より外れます。"}}) {
        v.wholeTickets.both.interval = c.gain;
        const std::string text = valueValidationText(&v);
        EXPECT_EQ(
            text.rfind("第 1800 回までで学習し、見ていない第 1801〜2085 回 (285 回) で、当せん口数が売上から見た"
                       "均等な買い方より多いか少ないか (対数) のばらつきを 4等 71 % (65〜76)・5等 79 % (75〜83) "
                       "説明しました (95 % 区間。比較用の単純な回帰を同じ回・同じ目標で学習させると 67 %・84 %)。",
                       0),
            0u)
            << text;
        EXPECT_TRUE(text.ends_with(c.ending)) << text;
        EXPECT_EQ(text.find("当せん口数のばらつき"), std::string::npos);
    }
}

} // namespace
} // namespace sorabito
