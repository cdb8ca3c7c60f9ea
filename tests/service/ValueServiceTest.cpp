#include "service/ValueService.h"
#include "data/Format.h"
#include "service/PageSettings.h"
#include "service/PayoutBasis.h"
#include "service/PredictionReport.h"
#include "support/DrawTables.h"
#include "support/RealHistory.h"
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
        const std::string text = validationSentence(v);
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

// The page says the same check in a player's words: what was fitted on which rounds, on which unseen rounds it
// was tried, how much of the round-to-round difference it told, with the same figures.
TEST(ValueService, ThePageSaysTheCheckPlainly) {
    PopularityValidation v;
    v.cutRound = 1800;
    v.heldOutRounds = 285;
    v.blocks = {{1801, 1900, {}}, {1901, 2085, {}}};
    v.model[1] = {0.712, 0.72, 0.87, {0.651, 0.764}, {0.83, 0.9}, 285};
    v.model[2] = {0.794, 0.80, 0.94, {0.748, 0.832}, {0.93, 0.96}, 285};
    v.yardstick[1].r2 = 0.67;
    v.yardstick[2].r2 = 0.84;
    v.wholeTickets.rounds = 285;
    const std::string opening =
        "確かめ: 第 1800 回までで見積もり、使っていない第 1801〜2085 回 (285 回) で試すと、4等・5等の当せん口数の"
        "回ごとの多い少ないを 71 % (65〜76)・79 % (75〜83) 言い当てました (かっこは 95 % の幅。単純な見積もりでは "
        "67 %・84 %)。";
    struct Case {
        Interval gain;
        const char* ending;
    };
    for (const Case& c : {Case{{-0.01, 0.03}, "1等・2等の口数が当たるかは、まだ見分けられません。"},
                          Case{{0.02, 0.06}, "1等・2等の口数も、人気を見ないより当たります。"},
                          Case{{-0.06, -0.02}, "1等・2等の口数は、人気を見ないより外れます。"}}) {
        v.wholeTickets.both.interval = c.gain;
        EXPECT_EQ(valueValidationText(&v), opening + c.ending);
    }
    // Words of the statistician's trade stay out of what the page says.
    for (const char* jargon : {"学習", "説明しました", "区間", "回帰", "対数", "均等な買い方"})
        EXPECT_EQ(valueValidationText(&v).find(jargon), std::string::npos) << jargon;
}

// The average ticket's return rate above the share of sales paid out in prizes is explained, and only then.
TEST(ValueService, AReturnAboveTheUsualShareIsPutDownToTheCarryOver) {
    const std::string why =
        "還元率がふだんの 45 % を超えるのは、この回の 1等にキャリーオーバーが上乗せされるためです。";
    const std::pair<double, std::string> cases[] = {{47.8, why}, {45.0, ""}, {40.4, ""}};
    for (const auto& [rate, text] : cases)
        EXPECT_EQ(carryLiftText(rate, 0.45), text) << rate;
}

TEST(ValueService, CarryOverAmountsToTheNearestTenThousandYen) {
    const std::pair<int64_t, const char*> cases[] =
        {
            {9999, "9,999円"},    {50000000, "5,000万円"},     {131403738, "1億3,140万円"},
            {600000000, "6億円"}, {826984918, "8億2,698万円"}, {12345678901, "123億4,568万円"},
            {99995000, "1億円"}, // 9,999.5万 rounds up to a whole 億
        };
    for (const auto& [amount, text] : cases)
        EXPECT_EQ(carryOverAmount(amount), text) << amount;
}

TEST(ValueService, GainTextSaysWhereTheGainComesFrom) {
    PayoutGain gain;
    gain.subsets = 11.4;
    gain.wholeTicket = 18.9;
    EXPECT_EQ(gainText(gain), "平均との差 +30円 (3等〜5等 +11円、1等・2等 +19円)");
    gain.subsets = -2.2;
    gain.wholeTicket = -6.6;
    EXPECT_EQ(gainText(gain), "平均との差 -9円 (3等〜5等 -2円、1等・2等 -7円)");
}

Ticket ticketOf(const std::array<int32_t, 6>& numbers) {
    Ticket ticket;
    std::copy(numbers.begin(), numbers.end(), ticket.numbers.begin());
    return ticket;
}

// Every text that shows an expected payout or a return rate says which carry-over it assumes: with one, the
// same figures valued without it (smaller ones); without one, that there is none, and no second figure. The
// rounds before the round are all the valuation reads.
TEST(ValueService, EveryReturnTextStatesTheCarryOverItAssumes) {
    const DrawTable& real = testing::realHistory();
    struct Case {
        int32_t round;
        bool carried;
    };
    for (const Case& c : {Case{2086, true}, Case{2081, false}}) {
        SCOPED_TRACE(c.round);
        DrawTable before;
        for (const DrawRecord& d : real)
            if (d.round < c.round)
                before.push_back(d);
        ASSERT_EQ(before.back().round, c.round - 1);
        const int64_t carryOver = before.back().carryOver;
        ASSERT_EQ(carryOver > 0, c.carried);

        const PayoutBasis basis = fitPayoutBasis(before);
        const std::shared_ptr<const ValueOutlook> outlook = nextRoundOutlook(basis, before);
        ASSERT_NE(outlook, nullptr);
        const ValueOverview overview = valueOverview(*outlook);
        const Pick pick{3, 8, 17, 22, 31, 40};
        const std::optional<TicketValuation> one = valueOneTicket(before, c.round, pick);
        ASSERT_TRUE(one);
        PredictionBatch batch;
        batch.targetRound = c.round;
        batch.kind = PredictionKind::Value;
        batch.tickets = {ticketOf(pick), ticketOf({1, 34, 40, 41, 42, 43})};
        const BatchValuation many = valueBatch(before, batch);
        const RoundValues shown = valueTickets(basis, before, c.round, batch.tickets);
        const PredictionReport report = predictionReport(batch, shown);
        EXPECT_EQ(shown.carryOver, carryOver);
        EXPECT_EQ(many.carryOver, carryOver);
        EXPECT_EQ(one->carryOver, carryOver);

        const std::pair<const char*, std::string> texts[] = {{"page summary", overview.summary},
                                                             {"one ticket", one->carryText},
                                                             {"a run's tickets", many.carryText},
                                                             {"result window", report.note}};
        for (const auto& [where, text] : texts) {
            SCOPED_TRACE(where);
            if (c.carried) {
                EXPECT_NE(text.find("なければ"), std::string::npos) << text;
                EXPECT_EQ(text.find("キャリーオーバーなし"), std::string::npos) << text;
            } else {
                EXPECT_NE(text.find("キャリーオーバーなし"), std::string::npos) << text;
                EXPECT_EQ(text.find("なければ"), std::string::npos) << text;
            }
        }
        if (!c.carried) {
            EXPECT_DOUBLE_EQ(one->payoutWithoutCarry, one->value.expectedPayout);
            EXPECT_DOUBLE_EQ(one->averageWithoutCarry, one->averagePayout);
            EXPECT_EQ(many.payoutWithoutCarry[1], many.values[1].expectedPayout);
            EXPECT_TRUE(shown.payoutWithoutCarry.empty());
            continue;
        }
        // The amount, and each figure without the carry-over, as the texts give them.
        EXPECT_NE(overview.summary.find(formatGrouped(carryOver) + "円"), std::string::npos) << overview.summary;
        for (const std::string* text : {&one->carryText, &many.carryText, &report.note})
            EXPECT_NE(text->find(carryOverAmount(carryOver) + "を含む"), std::string::npos) << *text;
        EXPECT_LT(one->payoutWithoutCarry, one->value.expectedPayout);
        EXPECT_LT(one->averageWithoutCarry, one->averagePayout);
        EXPECT_NE(one->carryText.find(formatText("期待払戻 %.0f 円", one->payoutWithoutCarry)), std::string::npos)
            << one->carryText;
        EXPECT_NE(one->carryText.find(formatText("平均的な 1 口 %.1f 円", one->averageWithoutCarry)), std::string::npos)
            << one->carryText;
        EXPECT_NE(overview.summary.find(formatText("なければ %s円 (還元率 %.1f%%)",
                                                   formatGrouped(std::llround(one->averageWithoutCarry)).c_str(),
                                                   one->averageWithoutCarry / 2.0)),
                  std::string::npos)
            << overview.summary;
        ASSERT_EQ(shown.payoutWithoutCarry.size(), 2u);
        for (size_t k = 0; k < 2; ++k) {
            EXPECT_LT(shown.payoutWithoutCarry[k], shown.values[k].expectedPayout);
            EXPECT_DOUBLE_EQ(shown.payoutWithoutCarry[k], many.payoutWithoutCarry[k]);
        }
        const std::string range = formatText("%.0f〜%.0f", shown.payoutWithoutCarry[0], shown.payoutWithoutCarry[1]);
        EXPECT_NE(report.note.find(range + "円"), std::string::npos) << report.note;
        EXPECT_NE(many.carryText.find(range + " 円"), std::string::npos) << many.carryText;
    }
}

// The line under the page's best tickets: how much of their gain over the average ticket comes from 3等〜5等 and
// from 1等・2等, as the same tickets valued one by one for the round split it, and what the second rests on.
TEST(ValueService, PageSplitsTheBestTicketsGainByWhereItComesFrom) {
    const DrawTable& real = testing::realHistory();
    const std::shared_ptr<const ValueOutlook> outlook = nextRoundOutlook(fitPayoutBasis(real), real);
    ASSERT_NE(outlook, nullptr);
    const ValueOverview overview = valueOverview(*outlook);
    int subsetShare = -1, wholeShare = -1;
    ASSERT_EQ(std::sscanf(overview.gainSplit.c_str(),
                          "平均的な 1 口との差のうち 3等〜5等から %d %%、1等・2等から %d %%", &subsetShare,
                          &wholeShare),
              2)
        << overview.gainSplit;
    EXPECT_TRUE(overview.gainSplit.ends_with(std::string(wholeTicketGainNote()))) << overview.gainSplit;

    PredictionBatch batch;
    batch.targetRound = overview.round;
    batch.kind = PredictionKind::Value;
    for (const std::vector<std::string>& row : overview.best) {
        std::array<int32_t, 6> n{};
        ASSERT_EQ(std::sscanf(row[0].c_str(), "%d %d %d %d %d %d", &n[0], &n[1], &n[2], &n[3], &n[4], &n[5]), 6);
        batch.tickets.push_back(ticketOf(n));
    }
    ASSERT_EQ(batch.tickets.size(), static_cast<size_t>(kValueBestShown));
    double subsets = 0.0, whole = 0.0;
    for (const PayoutGain& gain : valueBatch(real, batch).gains) {
        subsets += gain.subsets;
        whole += gain.wholeTicket;
    }
    EXPECT_GT(subsets + whole, 0.0);
    EXPECT_NEAR(subsetShare, subsets / (subsets + whole) * 100.0, 0.5 + 1e-6);
    EXPECT_NEAR(wholeShare, whole / (subsets + whole) * 100.0, 0.5 + 1e-6);
}

} // namespace
} // namespace sorabito
