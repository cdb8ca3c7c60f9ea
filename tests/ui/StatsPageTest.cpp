#include "PageFixture.h"
#include "ShellWidgets.h"
#include "service/StatsReport.h"
#include "stats/Overdue.h"
#include "stats/PairStats.h"
#include "ui/CPredictPage.h"
#include "ui/CStatsPage.h"
#include "ui/ReportList.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace sorabito {
namespace {

class StatsPageTest : public ::testing::Test, protected test::PageFixture {};

TEST_F(StatsPageTest, StatisticalPredictionSavesRecordsAndShowsTheRun) {
    CSampleThreadDlg& w = start(2000);
    control<QSlider>(ids::kGapSlider)->setValue(80);
    control<QSlider>(ids::kPairSlider)->setValue(0);
    control<QSlider>(ids::kZoneSlider)->setValue(20);
    EXPECT_EQ(control<QLabel>(ids::kGapValue)->text(), QStringLiteral("80"));
    control<QComboBox>(ids::kPairWindowBox)->setCurrentIndex(3);      // the whole period
    control<QComboBox>(ids::kStatTicketCountBox)->setCurrentIndex(2); // 15 tickets
    test::child<QLineEdit>(w, ids::kIncludeBox)->setText(QStringLiteral("４０"));

    click(ids::kStatPredictButton);

    EXPECT_TRUE(services.messages.empty());
    ASSERT_NE(resultWindow(), nullptr);
    EXPECT_EQ(resultWindow()->windowTitle(), QStringLiteral("第2001回 予想結果"));
    EXPECT_TRUE(resultWindow()->copyText().contains(QStringLiteral("統計予想")));
    const HistoryList stored = historyFile();
    ASSERT_EQ(stored.size(), 15u);
    for (const HistoryEntry& e : stored) {
        EXPECT_EQ(e.mode, "S");
        EXPECT_EQ((std::array<int, 6>{e.hotCold, e.oddEven, e.highLow, e.sum, e.tail, e.hotWindow}),
                  (std::array<int, 6>{50, 50, 50, 50, 50, 10}));
        EXPECT_EQ(std::count(e.numbers.begin(), e.numbers.end(), 40), 1) << "the predict page's include list";
    }
    EXPECT_EQ(setting("Stat", "Gap"), "80");
    EXPECT_EQ(setting("Stat", "Pair"), "0");
    EXPECT_EQ(setting("Stat", "Zone"), "20");
    EXPECT_EQ(setting("Stat", "PairWindow"), "0");
    EXPECT_EQ(setting("Stat", "TicketCount"), "15");
    EXPECT_EQ(setting("Predict", "HotCold"), "<none>") << "the predict page's settings are its own";
}

TEST_F(StatsPageTest, RefusalsLeaveEverythingAsItWas) {
    struct Case {
        int draws;
        std::array<int, 3> weights;
        const char* include;
        MessageAnswer answer;
        QString message;
        MessageIcon icon;
        bool listFocus;
    };
    const Case cases[] = {
        {99,
         {50, 50, 50},
         "x",
         MessageAnswer::Yes,
         QStringLiteral(
             "当せんデータが 100 回分以上必要です (現在 99 回分)。\n「データ取り込み」でデータを取得してください。"),
         MessageIcon::Error,
         false},
        {2000,
         {0, 0, 0},
         "x",
         MessageAnswer::Yes,
         QStringLiteral("重視度がすべて 0 です。少なくとも 1 つは 1 以上にしてください。"),
         MessageIcon::Warning,
         false},
        {2000,
         {0, 0, 1},
         "1 2 3 4 5 6 7",
         MessageAnswer::Yes,
         QStringLiteral("必ず含める数字は 6 個までです (いま 7 個書かれています)。"),
         MessageIcon::Warning,
         true},
        {2000,
         {50, 50, 50},
         "x",
         MessageAnswer::No,
         QStringLiteral("数字の指定に、そのままでは使えない入力があります。"),
         MessageIcon::Warning,
         true},
        // Six odd numbers never pass the statistical filter.
        {2000,
         {50, 50, 50},
         "1 3 5 7 9 11",
         MessageAnswer::Yes,
         QStringLiteral("候補を作れませんでした。「予想」タブの使わない数字が多すぎないか確認してください。"),
         MessageIcon::Error,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        CSampleThreadDlg& w = start(c.draws);
        w.show();
        services.messages.clear();
        services.answers = {c.answer};
        test::tabsOf(w)->setCurrentIndex(1);
        control<QSlider>(ids::kGapSlider)->setValue(c.weights[0]);
        control<QSlider>(ids::kPairSlider)->setValue(c.weights[1]);
        control<QSlider>(ids::kZoneSlider)->setValue(c.weights[2]);
        test::child<QLineEdit>(w, ids::kIncludeBox)->setText(QString::fromUtf8(c.include));
        click(ids::kStatPredictButton);
        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_TRUE(services.messages[0].text.startsWith(c.message));
        EXPECT_EQ(services.messages[0].caption, QStringLiteral("統計予想"));
        EXPECT_EQ(services.messages[0].icon, c.icon);
        EXPECT_TRUE(historyFile().empty());
        EXPECT_EQ(resultWindow(), nullptr);
        EXPECT_EQ(setting("Stat", "Gap"), "<none>");
        EXPECT_EQ(test::tabsOf(w)->currentIndex(), c.listFocus ? 0 : 1);
        if (c.listFocus) {
            EXPECT_EQ(w.focusWidget(), test::child<QLineEdit>(w, ids::kIncludeBox));
        }
    }
    // 100 draws are enough, and 0/0/1 is a valid weighting.
    start(100);
    control<QSlider>(ids::kGapSlider)->setValue(0);
    control<QSlider>(ids::kPairSlider)->setValue(0);
    control<QSlider>(ids::kZoneSlider)->setValue(1);
    click(ids::kStatPredictButton);
    EXPECT_EQ(historyFile().size(), 10u);
}

TEST_F(StatsPageTest, ListsFollowTheTableAndThePairWindow) {
    CSampleThreadDlg& w = start(0);
    for (ReportList* list :
         {test::statsPageOf(w)->overdueList(), test::statsPageOf(w)->pairList(), test::statsPageOf(w)->zoneList()})
        EXPECT_EQ(list->model()->rowCount(), 0);
    EXPECT_EQ(headerTexts(test::statsPageOf(w)->pairList()->model()),
              (QStringList{QStringLiteral("ペア"), QStringLiteral("同時"), QStringLiteral("期待"), QStringLiteral("χ²"),
                           QStringLiteral("判定")}));

    CSampleThreadDlg& held = reopenWith(test::pricedDrawTable(600, 2024));
    const QAbstractItemModel* overdue = test::statsPageOf(held)->overdueList()->model();
    ASSERT_EQ(overdue->rowCount(), 43);
    const OverdueEntry top = computeOverdue(held.drawTable()).front();
    EXPECT_EQ(rowTexts(overdue, 0),
              (QStringList{QString::asprintf("%02d", top.number), QString::asprintf("%d回", top.gap),
                           QString::asprintf("%.2f", top.z), QString::fromUtf8(OverdueLabel(top.z).data())}));
    EXPECT_EQ(test::statsPageOf(held)->zoneList()->model()->rowCount(), 9);
    EXPECT_EQ(rowTexts(test::statsPageOf(held)->zoneList()->model(), 8).front(), QStringLiteral("41〜43"));

    auto pairTexts = [&] {
        std::vector<QStringList> rows;
        const QAbstractItemModel* pairs = test::statsPageOf(held)->pairList()->model();
        for (int r = 0; r < pairs->rowCount(); ++r)
            rows.push_back(rowTexts(pairs, r));
        return rows;
    };
    auto expectedPairs = [&](int window) {
        std::vector<QStringList> rows;
        for (const PairStat& p : computePairStats(held.drawTable(), window)) {
            if (!p.aboveExpected || rows.size() == 20)
                break;
            rows.push_back({QString::asprintf("%02d - %02d", p.first, p.second), QString::asprintf("%d回", p.together),
                            QString::asprintf("%.1f", p.expected), QString::asprintf("%.2f", p.chiSquare),
                            p.chiSquare >= 3.84 ? QStringLiteral("★ 有意") : QString()});
        }
        return rows;
    };
    EXPECT_EQ(pairTexts(), expectedPairs(300));
    control<QComboBox>(ids::kPairWindowBox)->setCurrentIndex(3);
    EXPECT_EQ(pairTexts(), expectedPairs(0)) << "choosing the whole period refills the pair list at once";
    EXPECT_LE(pairTexts().size(), 20u);

    // Under the list, the line that reads the ★ marks of all 903 pairs of the window together; it follows the
    // window, fits its label and keeps clear of the list.
    QLabel* family = test::statsPageOf(held)->pairFamilyText();
    ASSERT_NE(family, nullptr);
    auto shown = [](const std::string& line) {
        return QString::fromStdString(line).replace(QChar(0x00a0), QLatin1Char(' '));
    };
    EXPECT_EQ(shown(family->text().toStdString()),
              shown(pairReport(held.drawTable(), 0, PairListing::Page).familyLine));
    EXPECT_TRUE(shown(family->text().toStdString()).startsWith(QStringLiteral("★ は 903 組中 ")));
    EXPECT_TRUE(family->text().contains(QStringLiteral("Holm 法")));
    control<QComboBox>(ids::kPairWindowBox)->setCurrentIndex(1);
    EXPECT_EQ(shown(family->text().toStdString()),
              shown(pairReport(held.drawTable(), 300, PairListing::Page).familyLine));
    EXPECT_LE(family->heightForWidth(family->width()), family->height()) << family->text().toStdString();
    EXPECT_LE(test::statsPageOf(held)->pairList()->geometry().bottom(), family->geometry().top());
}

TEST_F(StatsPageTest, StoredSettingsAreReadIntoTheControls) {
    struct Case {
        const char* ini;
        int gap;
        QString window;
        QString count;
    };
    const Case cases[] = {
        {"[Stat]\r\nGap=150\r\nPairWindow=250\r\nTicketCount=2\r\n", 100, QStringLiteral("直近 300 回"),
         QStringLiteral("20")},
        {"[Stat]\r\nGap=-5\r\nPairWindow=0\r\nTicketCount=7\r\n", 0, QStringLiteral("全期間"), QStringLiteral("10")},
        {"[Stat]\r\nPairWindow=500\r\nTicketCount=15\r\n", 50, QStringLiteral("直近 500 回"), QStringLiteral("15")},
    };
    for (const Case& c : cases) {
        start(0);
        test::writeBytes(file("SorabitoL6.ini"), c.ini);
        CSampleThreadDlg w(folder());
        EXPECT_EQ(w.findChild<QSlider*>(QString::fromLatin1(ids::kGapSlider))->value(), c.gap) << c.ini;
        EXPECT_EQ(w.findChild<QLabel*>(QString::fromLatin1(ids::kGapValue))->text(), QString::number(c.gap));
        EXPECT_EQ(w.findChild<QComboBox*>(QString::fromLatin1(ids::kPairWindowBox))->currentText(), c.window) << c.ini;
        EXPECT_EQ(w.findChild<QComboBox*>(QString::fromLatin1(ids::kStatTicketCountBox))->currentText(), c.count)
            << c.ini;
    }
}

} // namespace
} // namespace sorabito
