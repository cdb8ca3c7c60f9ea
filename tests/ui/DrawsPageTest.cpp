/*
 * Checks the row texts, order and column widths of the draws page's two lists by reading their
 * item models. start opens the main window over a given number of draws, and reopenWith over draws
 * the test spells out. The first test instead merges records into the session and calls
 * refreshAll, after which the lists follow. Draws are listed from the newest down, so row 0 is the
 * highest round.
 */
#include "PageFixture.h"
#include "ShellWidgets.h"
#include "ui/CDrawsPage.h"
#include "ui/ReportList.h"

#include <gtest/gtest.h>

namespace sorabito {
namespace {

class DrawsPageTest : public ::testing::Test, protected test::PageFixture {};

using testing::makeDraw;

TEST_F(DrawsPageTest, RowsNewestFirstWithAndWithoutPrizeData) {
    CSampleThreadDlg& w = start(0);
    // This pointer is used again after refreshAll, so a refresh has to refill the same model and
    // not install a new one.
    const QAbstractItemModel* draws = test::drawsPageOf(w)->drawList()->model();
    EXPECT_EQ(draws->rowCount(), 0);
    EXPECT_EQ(test::drawsPageOf(w)->frequencyList()->model()->rowCount(), 0);
    EXPECT_EQ(headerTexts(draws), (QStringList{"回号", "抽せん日", "N1", "N2", "N3", "N4", "N5", "N6", "B", "合計",
                                               "奇:偶", "小:大", "1等金額 (口数)", "キャリーオーバー"}));

    DrawRecord noPrizes = makeDraw(1, {3, 12, 22, 23, 35, 40}, 0);
    DrawRecord noWinner = makeDraw(2, {1, 2, 3, 4, 5, 6}, 7);
    // No first-tier winner, but the other tiers are filled in: that shows as 該当なし, while a record
    // without any figures, like draw 1, leaves both prize cells empty.
    noWinner.tierWinners = {0, 1, 10, 100, 1000};
    noWinner.carryOver = 1234567;
    DrawRecord noCarry = makeDraw(3, {1, 2, 3, 4, 5, 6}, 7);
    noCarry.tierWinners = {0, 1, 10, 100, 1000};
    // The newest record, so it fills row 0. Its date literal is written in pieces because a hex
    // escape takes in the hex digits that follow it: \x4e directly before a 1 would be read as one
    // longer escape.
    DrawRecord paid = makeDraw(4, {1, 2, 3, 4, 5, 43}, 8);
    paid.tierWinners = {2, 1, 10, 100, 1000};
    paid.tierPrize[0] = 600000000;
    // The date is stored as Shift-JIS bytes.
    paid.date = "2024\x94\x4e"
                "1\x8c\x8e"
                "4\x93\xfa";
    ASSERT_TRUE(session().draws().merge({noPrizes, noWinner, noCarry, paid}));
    w.refreshAll();

    ASSERT_EQ(draws->rowCount(), 4);
    EXPECT_EQ(rowTexts(draws, 0), (QStringList{"4", "2024年1月4日", "01", "02", "03", "04", "05", "43", "08", "58",
                                               "4:2", "5:1", "600,000,000 (2)", "0"}));
    EXPECT_EQ(rowTexts(draws, 1).mid(12), (QStringList{"該当なし", "0"}));
    EXPECT_EQ(rowTexts(draws, 2).mid(12), (QStringList{"該当なし", "1,234,567"}));
    // 22 counts as low and 23 as high, hence the second 3:3. A bonus of 0 means none and leaves
    // that cell empty.
    EXPECT_EQ(rowTexts(draws, 3),
              (QStringList{"1", "2024/01/01", "03", "12", "22", "23", "35", "40", "", "135", "3:3", "3:3", "", ""}));
    EXPECT_EQ(draws->index(0, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(draws->index(0, 2).data(Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::Alignment(Qt::AlignCenter));
}

TEST_F(DrawsPageTest, FrequencyRankingSharesRanksAndLeavesOutNumbersNeverDrawn) {
    start(0);
    CSampleThreadDlg& w = reopenWith({makeDraw(1, {1, 2, 3, 4, 5, 6}, 7), makeDraw(2, {1, 2, 3, 4, 5, 7}, 8),
                                      makeDraw(3, {1, 2, 8, 9, 10, 11}, 12), makeDraw(4, {1, 13, 14, 15, 16, 17}, 18)});
    const QAbstractItemModel* ranking = test::drawsPageOf(w)->frequencyList()->model();
    EXPECT_EQ(headerTexts(ranking), (QStringList{"数字", "回数", "出現率", "順位"}));
    ASSERT_EQ(ranking->rowCount(), 16) << "numbers never drawn (12 came up only as a bonus) are missing";
    EXPECT_EQ(rowTexts(ranking, 0), (QStringList{"01", "4", "100.00%", "1"}));
    EXPECT_EQ(rowTexts(ranking, 1), (QStringList{"02", "3", "75.00%", "2"}));
    EXPECT_EQ(rowTexts(ranking, 2), (QStringList{"03", "2", "50.00%", "3"}));
    EXPECT_EQ(rowTexts(ranking, 3), (QStringList{"04", "2", "50.00%", "3"}));
    // 3, 4 and 5 share rank 3, so the next rank is 6, not 4: a rank is one more than the count of
    // numbers drawn more often.
    EXPECT_EQ(rowTexts(ranking, 5), (QStringList{"06", "1", "25.00%", "6"}));
}

TEST_F(DrawsPageTest, TwoThousandDrawsFillTheListAndColumnsShareItsWidth) {
    CSampleThreadDlg& w = start(2000);
    ReportList* list = test::drawsPageOf(w)->drawList();
    w.show();
    test::tabsOf(w)->setCurrentWidget(test::drawsPageOf(w)); // the columns are fitted when the list is shown
    ASSERT_EQ(list->model()->rowCount(), 2000);
    EXPECT_EQ(list->model()->index(0, 0).data().toString(), QStringLiteral("2000"));
    EXPECT_EQ(list->model()->index(1999, 0).data().toString(), QStringLiteral("1"));
    // Each column at least as wide as its texts, and the list's width shared out to the last pixel.
    const QFontMetrics metrics(list->font());
    int total = 0;
    for (int column = 0; column < list->model()->columnCount(); ++column) {
        total += list->columnWidth(column);
        // Samples the two newest rows and the oldest, so round numbers of four digits and of one
        // digit are both measured.
        for (int row : {0, 1, 1999}) {
            const QString text = list->model()->index(row, column).data().toString();
            EXPECT_LE(metrics.horizontalAdvance(text) + 8, list->columnWidth(column)) << text.toStdString();
        }
    }
    // Whole-pixel shares can leave a few pixels over; they too must go to some column.
    EXPECT_EQ(total, list->usableWidth());
    EXPECT_GT(list->columnWidth(13), list->columnWidth(0)) << "the rest shared by the columns' proportions";
    EXPECT_EQ(list->accessibleName(), QStringLiteral("抽せん結果 (新しい回が上)"));
    EXPECT_EQ(test::drawsPageOf(w)->frequencyList()->accessibleName(), QStringLiteral("よく出ている数字"));
}

} // namespace
} // namespace sorabito
