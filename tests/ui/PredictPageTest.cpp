#include "PageFixture.h"
#include "ShellWidgets.h"
#include "service/TrendReport.h"
#include "ui/CHistoryPage.h"
#include "ui/CPredictPage.h"
#include "ui/ReportList.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace sorabito {
namespace {

class PredictPageTest : public ::testing::Test, protected test::PageFixture {
protected:
    void setLists(const QString& include, const QString& exclude) {
        control<QLineEdit>(ids::kIncludeBox)->setText(include);
        control<QLineEdit>(ids::kExcludeBox)->setText(exclude);
    }
    bool ticketsContain(int number) const {
        const QString text = resultWindow()->copyText();
        for (const QString& line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).mid(1))
            if (!line.split(QLatin1Char(' ')).contains(QString::asprintf("%02d", number)))
                return false;
        return true;
    }
};

TEST_F(PredictPageTest, ParameterPredictionSavesRecordsAndShowsTheRun) {
    CSampleThreadDlg& w = start(2000);
    EXPECT_FALSE(control(ids::kPreviousPredictionButton)->isEnabled()) << "no history yet";
    const std::array<int, 5> weights = {70, 0, 35, 100, 5};
    const char* sliders[] = {ids::kHotColdSlider, ids::kOddEvenSlider, ids::kHighLowSlider, ids::kSumSlider,
                             ids::kTailSlider};
    for (size_t i = 0; i < 5; ++i)
        control<QSlider>(sliders[i])->setValue(weights[i]);
    EXPECT_EQ(control<QLabel>(ids::kHotColdValue)->text(), QStringLiteral("70"));
    EXPECT_EQ(control<QLabel>(ids::kSumValue)->text(), QStringLiteral("100"));
    control<QComboBox>(ids::kHotWindowBox)->setCurrentIndex(7);   // hot window 12
    control<QComboBox>(ids::kTicketCountBox)->setCurrentIndex(0); // 5 tickets
    typeText(control<QLineEdit>(ids::kIncludeBox), QStringLiteral("７、１２"));
    QTest::keyClicks(control<QLineEdit>(ids::kExcludeBox), QStringLiteral("1"));
    typeText(control<QLineEdit>(ids::kExcludeBox), QStringLiteral("／"));
    QTest::keyClicks(control<QLineEdit>(ids::kExcludeBox), QStringLiteral("2 3"));

    click(ids::kPredictButton);

    EXPECT_TRUE(services.messages.empty());
    ASSERT_NE(resultWindow(), nullptr);
    EXPECT_EQ(resultWindow()->windowTitle(), QStringLiteral("第2001回 予想結果"));
    EXPECT_TRUE(ticketsContain(7) && ticketsContain(12));
    EXPECT_GT(services.waitCount, 0);
    EXPECT_EQ(services.waitDepth, 0);

    const HistoryList stored = historyFile();
    ASSERT_EQ(stored.size(), 5u);
    EXPECT_EQ(stored, w.historyList());
    for (const HistoryEntry& e : stored) {
        EXPECT_EQ(e.mode, "P");
        EXPECT_EQ(e.round, 2001);
        EXPECT_EQ((std::array<int, 6>{e.hotCold, e.oddEven, e.highLow, e.sum, e.tail, e.hotWindow}),
                  (std::array<int, 6>{70, 0, 35, 100, 5, 12}));
        for (int excluded : {1, 2, 3})
            EXPECT_EQ(std::count(e.numbers.begin(), e.numbers.end(), excluded), 0);
    }
    EXPECT_EQ(setting("Predict", "HotCold"), "70");
    EXPECT_EQ(setting("Predict", "HotWindow"), "12");
    EXPECT_EQ(setting("Predict", "TicketCount"), "5");
    EXPECT_EQ(setting("Predict", "Include"), "７、１２") << "the lists are saved as typed";
    EXPECT_EQ(setting("Predict", "Exclude"), "1／2 3");
    EXPECT_EQ(test::historyPageOf(w)->list()->model()->rowCount(), 5);
    EXPECT_TRUE(control(ids::kPreviousPredictionButton)->isEnabled());

    // The next start reads the saved settings back into the controls.
    CSampleThreadDlg again(folder());
    EXPECT_EQ(again.findChild<QSlider*>(QString::fromLatin1(ids::kSumSlider))->value(), 100);
    EXPECT_EQ(again.findChild<QComboBox*>(QString::fromLatin1(ids::kHotWindowBox))->currentText(),
              QStringLiteral("12"));
    EXPECT_EQ(again.findChild<QComboBox*>(QString::fromLatin1(ids::kTicketCountBox))->currentText(),
              QStringLiteral("5"));
    EXPECT_EQ(test::child<QLineEdit>(again, ids::kIncludeBox)->text(), QStringLiteral("７、１２"));
}

TEST_F(PredictPageTest, EnterOnThePageRunsTheParameterPrediction) {
    CSampleThreadDlg& w = start(2000);
    w.show();
    QLineEdit* include = control<QLineEdit>(ids::kIncludeBox);
    include->setFocus();
    QTest::keyClick(include, Qt::Key_Return);
    ASSERT_NE(resultWindow(), nullptr);
    EXPECT_EQ(historyFile().size(), 10u);
    EXPECT_EQ(historyFile().front().mode, "P");

    // On the stats page Enter runs that page's own command.
    test::tabsOf(w)->setCurrentIndex(1);
    QTest::keyClick(control<QComboBox>(ids::kPairWindowBox), Qt::Key_Return);
    EXPECT_EQ(historyFile().back().mode, "S");
}

TEST_F(PredictPageTest, AutomaticPredictionMovesTheSlidersAndRecordsModeA) {
    CSampleThreadDlg& w = start(2000);
    for (const char* id :
         {ids::kHotColdSlider, ids::kOddEvenSlider, ids::kHighLowSlider, ids::kSumSlider, ids::kTailSlider})
        control<QSlider>(id)->setValue(0);

    click(ids::kAutoPredictButton);

    EXPECT_TRUE(services.messages.empty());
    ASSERT_NE(resultWindow(), nullptr);
    EXPECT_TRUE(resultWindow()->copyText().contains(QStringLiteral("おまかせ予想")));
    const HistoryList stored = historyFile();
    ASSERT_FALSE(stored.empty());
    const HistoryEntry& e = stored.front();
    EXPECT_EQ(e.mode, "A");
    const TheoryWeights shown = test::predictPageOf(w)->currentWeights();
    EXPECT_EQ((TheoryWeights{e.hotCold, e.oddEven, e.highLow, e.sum, e.tail, e.hotWindow}), shown)
        << "the sliders show the weights the run used";
    EXPECT_GE(std::min({shown.hotCold, shown.oddEven, shown.highLow, shown.sum, shown.tail}), 5);
    EXPECT_EQ(control<QLabel>(ids::kHotColdValue)->text(), QString::number(shown.hotCold));
    EXPECT_EQ(setting("Predict", "Tail"), std::to_string(shown.tail));
    QString expectedReport = QString::fromStdString(buildTrendReport(w.drawTable(), shown.hotWindow));
    expectedReport.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_EQ(control<QPlainTextEdit>(ids::kTrendReport)->toPlainText(), expectedReport);
}

// A refusal of the lists: the message, where the focus goes, and that nothing was recorded or saved.
struct ListCase {
    const char* include;
    const char* exclude;
    MessageAnswer answer; // to the Yes/No question, when one is asked
    const char* message;  // the start of the first message
    MessageButtons buttons;
    const char* focusBox; // the box to retype in, with all its text selected; nullptr when the run went ahead
};

TEST_F(PredictPageTest, ListErrorsAndWarningsAskAndSendTheUserBackToTheBox) {
    const std::string exclude38 = [] {
        std::string s;
        for (int n = 1; n <= 38; ++n)
            s += std::to_string(n) + ",";
        return s;
    }();
    const ListCase cases[] = {
        {"1 2 3 4 5 6 7", "", MessageAnswer::No, "必ず含める数字は 6 個までです (いま 7 個書かれています)。",
         MessageButtons::Ok, ids::kIncludeBox},
        {"", exclude38.c_str(), MessageAnswer::No,
         "使わない数字が多すぎて 6 個そろいません (残りの数字が 5 個で、あと 6 個必要です)。", MessageButtons::Ok,
         ids::kExcludeBox},
        {"44", "x", MessageAnswer::No, "数字の指定に、そのままでは使えない入力があります。", MessageButtons::YesNo,
         ids::kIncludeBox},
        {"1 2", "2 3", MessageAnswer::No, "数字の指定に、そのままでは使えない入力があります。", MessageButtons::YesNo,
         ids::kExcludeBox},
        {"１ ２ 99", "", MessageAnswer::Yes, "数字の指定に、そのままでは使えない入力があります。",
         MessageButtons::YesNo, nullptr},
    };
    CSampleThreadDlg& w = start(2000);
    w.show();
    for (const ListCase& c : cases) {
        SCOPED_TRACE(std::string(c.include) + " / " + c.exclude);
        services.messages.clear();
        services.answers = {c.answer};
        test::tabsOf(w)->setCurrentIndex(3); // the user is elsewhere; a refusal brings the predict page forward
        setLists(QString::fromUtf8(c.include), QString::fromUtf8(c.exclude));
        const size_t recorded = w.historyList().size();
        test::predictPageOf(w)->findChild<QPushButton*>(QString::fromLatin1(ids::kPredictButton))->click();

        ASSERT_FALSE(services.messages.empty());
        const auto& m = services.messages.front();
        EXPECT_TRUE(m.text.startsWith(QString::fromUtf8(c.message))) << m.text.toStdString();
        EXPECT_EQ(m.caption, QStringLiteral("予想"));
        EXPECT_EQ(m.icon, MessageIcon::Warning);
        EXPECT_EQ(m.buttons, c.buttons);
        EXPECT_TRUE(m.owned);
        if (c.focusBox) {
            EXPECT_EQ(services.messages.size(), 1u);
            QLineEdit* box = control<QLineEdit>(c.focusBox);
            EXPECT_EQ(test::tabsOf(w)->currentIndex(), 0);
            EXPECT_EQ(w.focusWidget(), box);
            EXPECT_EQ(box->selectedText(), box->text());
            EXPECT_EQ(w.historyList().size(), recorded);
            EXPECT_EQ(setting("Predict", "Include"), "<none>");
        } else {
            EXPECT_EQ(w.historyList().size(), recorded + 10);
            EXPECT_EQ(setting("Predict", "Include"), c.include);
        }
    }
    // The question names every ignored item, the include box first.
    services.messages.clear();
    setLists(QStringLiteral("44"), QStringLiteral("x"));
    click(ids::kPredictButton);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].text,
              QStringLiteral("数字の指定に、そのままでは使えない入力があります。\n\n"
                             "・必ず含める数字: 「44」 は 1〜43 の範囲外なので無視します\n"
                             "・使わない数字: 「x」 は数字として読めないので無視します\n"
                             "\nこれらを除いて予想しますか?\n(「いいえ」を押すと入力欄に戻ります)"));
}

TEST_F(PredictPageTest, TooFewDrawsAndZeroWeightsAreRefused) {
    struct Case {
        int draws;
        const char* button;
        const char* include;
        std::vector<QString> messages; // in order; empty: the run went ahead
        MessageIcon lastIcon;
    };
    const QString fewParameter = QStringLiteral(
        "当せんデータが 100 回分以上必要です (現在 99 回分)。\n「データ取り込み」でデータを取得してください。");
    const QString fewAutomatic =
        QStringLiteral("当せんデータが 100 回分以上必要です。「データ取り込み」でデータを取得してください。");
    const QString question = QStringLiteral("数字の指定に、そのままでは使えない入力があります。");
    const Case cases[] = {
        // The parameter run reads the lists first, the automatic run counts the draws first.
        {99, ids::kPredictButton, "", {fewParameter}, MessageIcon::Error},
        {99, ids::kPredictButton, "x", {question, fewParameter}, MessageIcon::Error},
        {99, ids::kAutoPredictButton, "x", {fewAutomatic}, MessageIcon::Error},
        {100, ids::kPredictButton, "", {}, MessageIcon::None},
        {100, ids::kAutoPredictButton, "", {}, MessageIcon::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.draws) + " " + c.button + " " + c.include);
        CSampleThreadDlg& w = start(c.draws);
        services.messages.clear();
        services.answers = {MessageAnswer::Yes};
        test::child<QLineEdit>(w, ids::kIncludeBox)->setText(QString::fromUtf8(c.include));
        click(c.button);
        ASSERT_EQ(services.messages.size(), c.messages.size());
        for (size_t i = 0; i < c.messages.size(); ++i)
            EXPECT_TRUE(services.messages[i].text.startsWith(c.messages[i]));
        if (!c.messages.empty()) {
            EXPECT_EQ(services.messages.back().icon, c.lastIcon);
            EXPECT_EQ(services.messages.back().caption,
                      QString::fromLatin1(c.button) == QLatin1String(ids::kAutoPredictButton)
                          ? QStringLiteral("おまかせ予想")
                          : QStringLiteral("予想"));
            EXPECT_TRUE(historyFile().empty());
            EXPECT_EQ(resultWindow(), nullptr);
            EXPECT_EQ(setting("Predict", "HotCold"), "<none>");
        } else {
            EXPECT_EQ(historyFile().size(), 10u);
        }
    }

    CSampleThreadDlg& w = start(2000);
    services.messages.clear();
    for (const char* id :
         {ids::kHotColdSlider, ids::kOddEvenSlider, ids::kHighLowSlider, ids::kSumSlider, ids::kTailSlider})
        control<QSlider>(id)->setValue(0);
    click(ids::kPredictButton);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].text,
              QStringLiteral("理論の重視度がすべて 0 です。少なくとも 1 つは 1 以上にしてください。"));
    EXPECT_EQ(services.messages[0].icon, MessageIcon::Warning);
    EXPECT_TRUE(w.historyList().empty());
    EXPECT_EQ(setting("Predict", "HotCold"), "<none>");
}

TEST_F(PredictPageTest, PreviousPredictionFollowsTheHistory) {
    CSampleThreadDlg& w = start(2000);
    QPushButton* previous = control(ids::kPreviousPredictionButton);
    EXPECT_FALSE(previous->isEnabled());
    click(ids::kPredictButton);
    click(ids::kAutoPredictButton);
    ASSERT_TRUE(previous->isEnabled());
    delete resultWindow();

    previous->click();
    ASSERT_NE(resultWindow(), nullptr);
    EXPECT_TRUE(resultWindow()->copyText().contains(QStringLiteral("おまかせ予想"))) << "the newest run is shown";

    services.answers = {MessageAnswer::Yes};
    click(ids::kClearHistoryButton);
    EXPECT_FALSE(previous->isEnabled());
    EXPECT_TRUE(historyFile().empty());
    delete resultWindow();
    previous->click(); // a disabled button does nothing
    EXPECT_EQ(resultWindow(), nullptr);
    click(ids::kPredictButton);
    EXPECT_TRUE(previous->isEnabled());
    w.refreshAll();
    EXPECT_TRUE(previous->isEnabled());
}

TEST_F(PredictPageTest, TheoryHelpAndTrendReportReadTheTable) {
    start(0);
    EXPECT_EQ(control<QPlainTextEdit>(ids::kTrendReport)->toPlainText(),
              QStringLiteral("当せんデータが読み込まれていません。"));
    click(ids::kTheoryHelpButton);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].caption, QStringLiteral("5 つの理論について"));
    EXPECT_EQ(services.messages[0].icon, MessageIcon::Information);
    EXPECT_TRUE(
        services.messages[0].text.contains(QStringLiteral("[奇2:偶4] [奇3:偶3] [奇4:偶2] で約 80% を占めます")));

    reopenWith(test::pricedDrawTable(300, 2024));
    EXPECT_TRUE(control<QPlainTextEdit>(ids::kTrendReport)
                    ->toPlainText()
                    .startsWith(QStringLiteral("集計: 第1回〜第300回 (300回分)\n\n■ ホット&コールド (直近10回)")));
    // Changing the hot window refreshes the report at once; a slider does not touch it.
    control<QComboBox>(ids::kHotWindowBox)->setCurrentIndex(15);
    EXPECT_TRUE(control<QPlainTextEdit>(ids::kTrendReport)
                    ->toPlainText()
                    .contains(QStringLiteral("■ ホット&コールド (直近20回)")));
    const QString report = control<QPlainTextEdit>(ids::kTrendReport)->toPlainText();
    control<QSlider>(ids::kHotColdSlider)->setValue(3);
    EXPECT_EQ(control<QPlainTextEdit>(ids::kTrendReport)->toPlainText(), report);
}

TEST_F(PredictPageTest, StoredSettingsAreReadIntoTheControls) {
    start(0);
    test::writeBytes(file("SorabitoL6.ini"), "[Predict]\r\nHotCold=150\r\nOddEven=-5\r\nHotWindow=3\r\n"
                                             "TicketCount=2\r\nInclude=1,2\r\n");
    reopen();
    EXPECT_EQ(control<QSlider>(ids::kHotColdSlider)->value(), 100);
    EXPECT_EQ(control<QSlider>(ids::kOddEvenSlider)->value(), 0);
    EXPECT_EQ(control<QLabel>(ids::kHotColdValue)->text(), QStringLiteral("100"));
    EXPECT_EQ(control<QComboBox>(ids::kHotWindowBox)->currentText(), QStringLiteral("5"));
    EXPECT_EQ(control<QComboBox>(ids::kTicketCountBox)->currentText(), QStringLiteral("20"));
    EXPECT_EQ(control<QLineEdit>(ids::kIncludeBox)->text(), QStringLiteral("1,2"));
    EXPECT_EQ(control<QLabel>(ids::kIncludeLabel)->text(), QStringLiteral("必ず含める数字 (6 個まで)"));
    // Moving a slider writes nothing.
    control<QSlider>(ids::kHotColdSlider)->setValue(10);
    EXPECT_EQ(setting("Predict", "HotCold"), "150");
}

TEST_F(PredictPageTest, ControlsAreNamedAfterTheirLabels) {
    start(0);
    const std::pair<const char*, const char*> named[] = {
        {ids::kHotColdSlider, "ホット&コールド"},
        {ids::kTailSlider, "末尾の偏り"},
        {ids::kHotWindowBox, "直近の回数 (ホット&コールド・末尾)"},
        {ids::kTicketCountBox, "口数"},
        {ids::kIncludeBox, "必ず含める数字 (6 個まで)"},
        {ids::kExcludeBox, "使わない数字"},
        {ids::kTrendReport, "現在の傾向 (当せんデータの集計)"},
    };
    for (const auto& [id, name] : named)
        EXPECT_EQ(control<QWidget>(id)->accessibleName(), QString::fromUtf8(name)) << id;
}

} // namespace
} // namespace sorabito
