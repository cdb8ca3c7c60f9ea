#include "service/PredictionService.h"
#include "support/RealHistory.h"

#include "data/DrawDatabaseFile.h"
#include "payout/RealHistory.h"
#include "service/PayoutBasis.h"
#include "service/ValueService.h"
#include "support/DrawTables.h"
#include "theory/AutoWeights.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace sorabito {
namespace {

using testing::randomDrawTable;

// Answers the ignored-input question as told and writes down what the run asked and when.
class ScriptedFrontEnd final : public PredictionFrontEnd {
public:
    explicit ScriptedFrontEnd(bool answer = true) : answer_(answer) {}
    bool acceptIgnoredInput(const NumberListCheck& check) override {
        events.push_back("ask:" + std::to_string(check.warnings.size()));
        return answer_;
    }
    void busy(bool on) override { events.push_back(on ? "busy" : "idle"); }
    void weightsChosen(const TheoryWeights& weights) override {
        chosen = weights;
        events.push_back("weights");
    }

    std::vector<std::string> events;
    std::optional<TheoryWeights> chosen;

private:
    bool answer_;
};

bool asked(const ScriptedFrontEnd& frontEnd) {
    return std::any_of(frontEnd.events.begin(), frontEnd.events.end(),
                       [](const std::string& e) { return e.rfind("ask:", 0) == 0; });
}

PredictionRequest request(PredictionKind kind) {
    PredictionRequest r;
    r.kind = kind;
    r.ticketCount = 5;
    r.targetRound = 2086;
    r.seed = 11;
    return r;
}

const std::string kTooFew99 =
    "当せんデータが 100 回分以上必要です (現在 99 回分)。\n「データ取り込み」でデータを取得してください。";

// Which refusal a user meets first, for each kind: the order decides whether the lists are looked at.
TEST(PredictionService, RefusalsComeInEachKindsOrder) {
    struct Case {
        const char* name;
        PredictionKind kind;
        int draws;
        bool zeroWeights;
        const char* include;
        bool answer;
        std::string message;
        NoticeIcon icon;
        int32_t listField;
        bool asksFirst;
    };
    const std::string listError = "必ず含める数字は 6 個までです (いま 7 個書かれています)。";
    const Case cases[] = {
        {"param: lists before draws", PredictionKind::Parameter, 99, false, "1 1", true, kTooFew99, NoticeIcon::Error,
         0, true},
        {"param: list error before draws", PredictionKind::Parameter, 99, false, "1 2 3 4 5 6 7", true, listError,
         NoticeIcon::Warning, 1, false},
        {"param: No at the question", PredictionKind::Parameter, 150, false, "1 1", false, "", NoticeIcon::Warning, 1,
         true},
        {"param: draws before weights", PredictionKind::Parameter, 99, true, "", true, kTooFew99, NoticeIcon::Error, 0,
         false},
        {"param: zero weights", PredictionKind::Parameter, 100, true, "", true,
         "理論の重視度がすべて 0 です。少なくとも 1 つは 1 以上にしてください。", NoticeIcon::Warning, 0, false},
        {"auto: draws before lists", PredictionKind::Automatic, 99, false, "1 1", true,
         "当せんデータが 100 回分以上必要です。「データ取り込み」でデータを取得してください。", NoticeIcon::Error, 0,
         false},
        {"auto: No at the question", PredictionKind::Automatic, 150, false, "1 1", false, "", NoticeIcon::Warning, 1,
         true},
        {"stat: draws first", PredictionKind::Statistical, 99, true, "1 2 3 4 5 6 7", true, kTooFew99,
         NoticeIcon::Error, 0, false},
        {"stat: weights before lists", PredictionKind::Statistical, 100, true, "1 2 3 4 5 6 7", true,
         "重視度がすべて 0 です。少なくとも 1 つは 1 以上にしてください。", NoticeIcon::Warning, 0, false},
        {"stat: list error", PredictionKind::Statistical, 100, false, "1 2 3 4 5 6 7", true, listError,
         NoticeIcon::Warning, 1, false},
        {"value: draws first", PredictionKind::Value, 99, false, "1 2 3 4 5 6 7", true, kTooFew99, NoticeIcon::Error, 0,
         false},
        {"value: list error", PredictionKind::Value, 150, false, "1 2 3 4 5 6 7", true, listError, NoticeIcon::Warning,
         1, false},
        {"value: rounds without prizes", PredictionKind::Value, 150, false, "1 1", true,
         "当せん口数と金額のある回が少なすぎて、人気を見積もれません。「データ取り込み」でデータを取得してください。",
         NoticeIcon::Error, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PredictionRequest r = request(c.kind);
        r.includeText = c.include;
        if (c.zeroWeights) {
            r.weights = {0, 0, 0, 0, 0, 10};
            r.statWeights = {0, 0, 0, 300};
        }
        ScriptedFrontEnd frontEnd(c.answer);
        const PredictionOutcome outcome = runPrediction(randomDrawTable(c.draws, 3), r, frontEnd);
        EXPECT_FALSE(outcome.batch);
        ASSERT_TRUE(outcome.refusal);
        EXPECT_EQ(outcome.refusal->message, c.message);
        EXPECT_EQ(outcome.refusal->icon, c.icon);
        EXPECT_EQ(outcome.refusal->listField, c.listField);
        EXPECT_EQ(asked(frontEnd), c.asksFirst);
    }
}

TEST(PredictionService, ValueRunProposesTheBestPayingTicketsOfTheRealHistory) {
    const DrawTable& list = testing::realHistory();
    PredictionRequest r = request(PredictionKind::Value);
    r.includeText = "7";
    r.excludeText = "43";
    ScriptedFrontEnd frontEnd(true);
    const PredictionOutcome outcome = runPrediction(DrawTable(list.begin(), list.end()), r, frontEnd);
    ASSERT_TRUE(outcome.batch);
    EXPECT_EQ(frontEnd.events, (std::vector<std::string>{"busy", "idle"}));
    const PredictionBatch& batch = *outcome.batch;
    EXPECT_EQ(predictionCode(batch.kind), "V");
    EXPECT_EQ(batch.weights, TheoryWeights{});
    EXPECT_FALSE(batch.kind == PredictionKind::Statistical);
    EXPECT_EQ(batch.parameterText.rfind("払戻重視", 0), 0u) << batch.parameterText;
    ASSERT_EQ(batch.tickets.size(), 5u);
    for (const Ticket& t : batch.tickets) {
        EXPECT_NE(std::find(t.numbers.begin(), t.numbers.begin() + 6, 7), t.numbers.begin() + 6);
        EXPECT_EQ(std::find(t.numbers.begin(), t.numbers.begin() + 6, 43), t.numbers.begin() + 6);
        EXPECT_GT(t.total, 0.0);
        EXPECT_LT(t.total, 100.0);
    }
    EXPECT_EQ(predictionCaption(PredictionKind::Value), "払戻の多い組み合わせ");
}

// Prize data whose pool ratios jump every round: the run and the window's valuation basis refuse alike.
TEST(PredictionService, ValueRunRefusesPrizesWhosePoolRatiosJumpEveryRound) {
    const DrawTable jumping = testing::jumpingPrizeHistory();
    ScriptedFrontEnd frontEnd(true);
    const PredictionOutcome outcome = runPrediction(jumping, request(PredictionKind::Value), frontEnd);
    EXPECT_FALSE(outcome.batch);
    ASSERT_TRUE(outcome.refusal);
    EXPECT_EQ(outcome.refusal->message.rfind("当せん口数と金額のある回が少なすぎて、人気を見積もれません。", 0), 0u)
        << outcome.refusal->message;
    const PayoutBasis basis = fitPayoutBasis(jumping);
    EXPECT_FALSE(basis.fitted());
    const std::vector<Ticket> tickets(1);
    EXPECT_TRUE(valueTickets(basis, jumping, 2086, tickets).values.empty());
    const PopularityValidation validation = validatePayoutBasis(jumping, &basis);
    EXPECT_EQ(validation.heldOutRounds, 0);
    EXPECT_EQ(valueValidationText(&validation), "人気の見積もりを確かめる回がありません。");
    EXPECT_TRUE(fitPayoutBasis(testing::realHistory()).fitted());
}

TEST(PredictionService, DecliningAnExcludeBoxWarningSendsTheFocusThere) {
    PredictionRequest r = request(PredictionKind::Parameter);
    r.includeText = "1 2";
    r.excludeText = "2 3";
    ScriptedFrontEnd frontEnd(false);
    const PredictionOutcome outcome = runPrediction(randomDrawTable(150, 3), r, frontEnd);
    ASSERT_TRUE(outcome.refusal);
    EXPECT_EQ(outcome.refusal->listField, 2);
    EXPECT_TRUE(outcome.refusal->message.empty());
}

TEST(PredictionService, ParameterRunHonoursListsWeightsAndCount) {
    const DrawTable table = randomDrawTable(300, 5);
    PredictionRequest r = request(PredictionKind::Parameter);
    r.weights = {80, 0, 20, 50, 10, 7};
    r.includeText = "７、 12";
    r.excludeText = "1,2,3 3";
    ScriptedFrontEnd frontEnd(true);
    const PredictionOutcome outcome = runPrediction(table, r, frontEnd);
    ASSERT_TRUE(outcome.batch);
    const PredictionBatch& batch = *outcome.batch;
    EXPECT_EQ(frontEnd.events, (std::vector<std::string>{"ask:1", "busy", "idle"}));
    EXPECT_EQ(batch.kind, PredictionKind::Parameter);
    EXPECT_EQ(batch.targetRound, 2086);
    EXPECT_EQ(batch.weights, r.weights);
    EXPECT_FALSE(batch.kind == PredictionKind::Statistical);
    EXPECT_EQ(batch.parameterText, "重視度  ホット&コールド 80 / 奇偶 0 / 大小 20 / 合計 50 / 末尾 10  (直近 7 回)");
    ASSERT_EQ(batch.tickets.size(), 5u);
    for (const Ticket& t : batch.tickets) {
        const auto* end = t.numbers.data() + 6;
        EXPECT_NE(std::find(t.numbers.data(), end, 7), end);
        EXPECT_NE(std::find(t.numbers.data(), end, 12), end);
        for (int excluded : {1, 2, 3})
            EXPECT_EQ(std::find(t.numbers.data(), end, excluded), end);
    }
    // The same seed gives the same run.
    ScriptedFrontEnd again(true);
    EXPECT_EQ(runPrediction(table, r, again).batch->tickets.front().numbers, batch.tickets.front().numbers);
}

TEST(PredictionService, TicketCountIsClampedToOneToTwenty) {
    const DrawTable table = randomDrawTable(120, 8);
    for (const auto& [asked, expected] : {std::pair{0, 1}, {-3, 1}, {20, 20}, {25, 20}}) {
        for (PredictionKind kind : {PredictionKind::Parameter, PredictionKind::Statistical}) {
            PredictionRequest r = request(kind);
            r.ticketCount = asked;
            ScriptedFrontEnd frontEnd;
            const PredictionOutcome outcome = runPrediction(table, r, frontEnd);
            ASSERT_TRUE(outcome.batch);
            EXPECT_EQ(outcome.batch->tickets.size(), static_cast<size_t>(expected)) << asked;
        }
    }
}

TEST(PredictionService, AutomaticRunChoosesItsWeightsBeforeDrawingAndRecordsThem) {
    const DrawTable table = randomDrawTable(200, 9);
    PredictionRequest r = request(PredictionKind::Automatic);
    r.weights = {0, 0, 0, 0, 0, 5}; // ignored: the run picks its own
    ScriptedFrontEnd frontEnd;
    const PredictionOutcome outcome = runPrediction(table, r, frontEnd);
    ASSERT_TRUE(outcome.batch);
    const TheoryWeights expected = autoWeights(table);
    ASSERT_TRUE(frontEnd.chosen);
    EXPECT_EQ(*frontEnd.chosen, expected);
    EXPECT_EQ(frontEnd.events, (std::vector<std::string>{"busy", "idle", "weights", "busy", "idle"}));
    EXPECT_EQ(outcome.batch->kind, PredictionKind::Automatic);
    EXPECT_EQ(outcome.batch->weights, expected);
    EXPECT_EQ(outcome.batch->parameterText.rfind("自動配分  重視度  ホット&コールド ", 0), 0u);
}

TEST(PredictionService, StatisticalRunIsRecordedWithTheNeutralWeights) {
    PredictionRequest r = request(PredictionKind::Statistical);
    r.statWeights = {0, 0, 1, 0};
    r.weights = {1, 2, 3, 4, 5, 6};
    ScriptedFrontEnd frontEnd;
    const PredictionOutcome outcome = runPrediction(randomDrawTable(100, 4), r, frontEnd);
    ASSERT_TRUE(outcome.batch);
    EXPECT_EQ(outcome.batch->kind, PredictionKind::Statistical);
    EXPECT_FALSE(outcome.batch->fromHistory); // its tickets carry the statistical scores
    EXPECT_EQ(outcome.batch->weights, TheoryWeights{});
    EXPECT_EQ(outcome.batch->parameterText, "重視度  出遅れ 0 / 相性ペア 0 / 空白ゾーン 1  (相性は全期間)");
    EXPECT_EQ(outcome.batch->tickets.size(), 5u);
}

TEST(PredictionService, QuestionListsEveryWarning) {
    const NumberListCheck check = checkNumberLists("44 x", "5 5");
    EXPECT_EQ(ignoredInputQuestion(check), "数字の指定に、そのままでは使えない入力があります。\n\n"
                                           "・必ず含める数字: 「44」 は 1〜43 の範囲外なので無視します\n"
                                           "・必ず含める数字: 「x」 は数字として読めないので無視します\n"
                                           "・使わない数字: 05 が 2 回以上書かれています (1 回として扱います)\n"
                                           "\nこれらを除いて予想しますか?\n(「いいえ」を押すと入力欄に戻ります)");
}

} // namespace
} // namespace sorabito
