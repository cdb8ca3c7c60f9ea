/*
 * Checks the latest-result window, built directly from a draw table and the address of the
 * official page. Texts are read from child widgets found by type or object name, while the painted
 * card is grabbed into an image and colours are looked for at places worked out from cardRect().
 * Those places repeat the card's layout numbers, so a change of the layout has to be made here
 * too. Windows are made with new but belong to a QWidget on the stack, which deletes them at the
 * end of its scope. Tests of the official button create a RecordingServices before clicking, and
 * it collects messages and opened addresses.
 */
#include "RecordingServices.h"
#include "ResultWindowFixtures.h"
#include "ui/CLatestResultDialog.h"
#include "ui/ResultPainting.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace sorabito {
namespace {

using test::drawOf;

// A cell without an item reads as empty text, so the checks here do not tell a missing item from
// an empty one.
QString cell(QTableWidget* list, int row, int column) {
    QTableWidgetItem* item = list->item(row, column);
    return item ? item->text() : QString();
}

// The status line and the list show the stored date; only a date the calendar knows gets its weekday, and a
// year below 100 is no such date.
TEST(LatestResultDialog, StatusLineAddsTheWeekdayOnlyToRealDates) {
    // Besides two real dates, one of them a leap day, the cases hold a day February lacks, a
    // two-digit year, a year below 100 with leading zeros, and hyphens instead of slashes. Those
    // four must come through unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"2025/1/5", "2025/1/5(日)"}, {"2000/2/29", "2000/2/29(火)"}, {"2025/02/30", "2025/02/30"},
        {"25/01/16", "25/01/16"},     {"0099/12/31", "0099/12/31"},   {"2025-01-16", "2025-01-16"},
    };
    for (const auto& [stored, shown] : cases) {
        SCOPED_TRACE(stored);
        QWidget main;
        DrawTable table = {drawOf(2000, stored, {3, 8, 17, 22, 31, 40}, 12)};
        auto* window = new CLatestResultDialog(table, QString(), &main);
        EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("statusLine"))->text(),
                  QStringLiteral("取り込み済みデータの最新回を表示しています (第2000回 ") + QString::fromUtf8(shown) +
                      QStringLiteral(" まで)。新しい回は「データ取り込み」で取得できます。"));
        // The list keeps the date as stored, even where the status line adds a weekday.
        EXPECT_EQ(cell(window->findChild<QTableWidget*>(), 0, 1), QString::fromUtf8(stored));
    }
}

TEST(LatestResultDialog, WithoutDrawsShowsTheNoDataTexts) {
    QWidget main;
    auto* window = new CLatestResultDialog(DrawTable{}, QStringLiteral("https://example.jp/"), &main);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("最新当せん番号"));
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("statusLine"))->text(),
              QStringLiteral("当せんデータがありません。「データ取り込み」でデータを取得してください。"));
    EXPECT_EQ(window->findChild<QTableWidget*>()->rowCount(), 0);
    // The card holds only its centred no-data text: no ball colour anywhere.
    const QImage image = window->grab().toImage();
    EXPECT_FALSE(test::areaHasColour(image, window->cardRect(), QColor(66, 133, 244), 20));
    // Finding the brown of the text shows that the card was really painted; the missing ball
    // colour alone would also be true of a blank image.
    EXPECT_TRUE(test::areaHasColour(image, window->cardRect(), QColor(96, 54, 14)));
}

TEST(LatestResultDialog, ListsTheTenNewestDrawsNewestFirst) {
    struct Case {
        int draws;
        int rows;
    };
    // One table shorter than the limit of ten and one longer: four draws give four rows, twelve
    // give ten.
    for (const Case c : {Case{4, 4}, Case{12, 10}}) {
        DrawTable table;
        for (int round = 1; round <= c.draws; ++round)
            table.push_back(drawOf(round, "2025/01/16", {1, 2, 3, 4, 5, round + 10}, 7));
        QWidget main;
        auto* window = new CLatestResultDialog(table, QString(), &main);
        auto* list = window->findChild<QTableWidget*>();
        ASSERT_EQ(list->rowCount(), c.rows);
        ASSERT_EQ(window->recentDraws().size(), static_cast<size_t>(c.rows));
        // Counts down from the newest round: with twelve draws row 0 is round 12 and row 9 is
        // round 3.
        for (int row = 0; row < c.rows; ++row)
            EXPECT_EQ(cell(list, row, 0), QString::asprintf("第%d回", c.draws - row));
    }
}

TEST(LatestResultDialog, ListRowsShowNumbersBonusAndPrizeCells) {
    // Tables are ordered oldest first, so the last record, round 2000, must become row 0.
    DrawTable table = {
        drawOf(1999, "2025/1/9", {1, 8, 15, 22, 36, 43}, 0, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}), // no prize data
        drawOf(2000, "2025/01/16", {3, 8, 17, 22, 31, 40}, 12, {2, 0, 150, 7000, 120000}),     // 2等 nobody
    };
    QWidget main;
    auto* window = new CLatestResultDialog(table, QString(), &main);
    auto* list = window->findChild<QTableWidget*>();
    ASSERT_EQ(list->columnCount(), 9);
    const char* headers[] = {"回別", "抽せん日", "本数字", "B", "1等", "2等", "3等", "4等", "5等"};
    for (int column = 0; column < 9; ++column)
        EXPECT_EQ(list->horizontalHeaderItem(column)->text(), QString::fromUtf8(headers[column]));

    // A tier with a prize amount but no winners reads 該当なし, here 2等. In the older draw counts and
    // amounts are all 0, which means no data, and the cells stay empty; so does its bonus of 0.
    const char* newest[] = {
        "第2000回",          "2025/01/16",        "03 08 17 22 31 40",  "12", "600,000,000円 (2口)", "該当なし",
        "300,000円 (150口)", "6,000円 (7,000口)", "1,000円 (120,000口)"};
    const char* older[] = {"第1999回", "2025/1/9", "01 08 15 22 36 43", "", "", "", "", "", ""};
    for (int column = 0; column < 9; ++column) {
        EXPECT_EQ(cell(list, 0, column), QString::fromUtf8(newest[column])) << column;
        EXPECT_EQ(cell(list, 1, column), QString::fromUtf8(older[column])) << column;
    }
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("statusLine"))->text(),
              QStringLiteral("取り込み済みデータの最新回を表示しています (第2000回 2025/01/16(木) まで)。"
                             "新しい回は「データ取り込み」で取得できます。"));
}

// The card's prize rows: amount column from 60% of the card to 24 pixels before its right edge.
QRect amountArea(const CLatestResultDialog& window, int row) {
    const QRect card = window.cardRect();
    // Edges are left + width and top + height because QRect::right() and bottom() are one pixel
    // less.
    const int right = card.left() + card.width();
    const int bottom = card.top() + card.height();
    const int y0 = card.top() + 124;
    // Six rows share what is left below the first 124 pixels, less 8 at the foot, and none is
    // lower than 22. A card 300 high gives (300 - 124 - 8) / 6 = 28; one 232 high would give 16
    // and so takes 22.
    const int height = std::max((bottom - y0 - 8) / 6, 22);
    const int m = card.left() + card.width() * 60 / 100;
    // Two pixels are left out above and below, so that lines between the rows do not count as
    // text. With rows of 28, row 1 starts 124 + 28 + 2 = 154 below the card's top and is 24 high.
    return QRect(m, y0 + row * height + 2, right - 24 - m, height - 4);
}

TEST(LatestResultDialog, CardHighlightsOnlyTiersThatPaid) {
    const QColor red(219, 68, 55), grey(140, 140, 140);
    struct Case {
        const char* what;
        DrawRecord draw;
        // The first five flags stand for 1等 to 5等, the sixth for the carry-over row.
        std::array<bool, 6> highlighted;
    };
    const Case cases[] = {
        {"2等 without winners, carry-over 0",
         drawOf(2000, "2025/01/16", {3, 8, 17, 22, 31, 40}, 12, {2, 0, 150, 7000, 120000}),
         {true, false, true, true, true, false}},
        {"carry-over paid on",
         drawOf(2001, "2025/01/20", {1, 2, 3, 4, 5, 6}, 0, {0, 4, 150, 7000, 120000}, {0, 10000000, 300000, 6000, 1000},
                500000000),
         {false, true, true, true, true, true}},
        {"no prize data",
         drawOf(2002, "2025/01/23", {1, 2, 3, 4, 5, 6}, 9, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}),
         {false, false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget main;
        auto* window = new CLatestResultDialog(DrawTable{c.draw}, QString(), &main);
        const QImage image = window->grab().toImage();
        for (int row = 0; row < 6; ++row) {
            const QRect area = amountArea(*window, row);
            // Both colours are checked in each row, so a row with no text, or with text in both
            // colours, fails as well.
            EXPECT_EQ(test::areaHasColour(image, area, red), c.highlighted[static_cast<size_t>(row)]) << row;
            EXPECT_EQ(test::areaHasColour(image, area, grey), !c.highlighted[static_cast<size_t>(row)]) << row;
        }
    }
}

TEST(LatestResultDialog, CardBallsShowTheNewestDrawAndTheBonusOnlyWhenKnown) {
    // The second pass has a bonus of 0, for which no seventh ball may appear.
    for (int bonus : {12, 0}) {
        SCOPED_TRACE(bonus);
        QWidget main;
        DrawTable table = {drawOf(1999, "2025/01/09", {40, 41, 42, 43, 38, 39}, 5),
                           drawOf(2000, "2025/01/16", {3, 8, 17, 22, 31, 40}, bonus)};
        auto* window = new CLatestResultDialog(table, QString(), &main);
        const QImage image = window->grab().toImage();
        const QRect card = window->cardRect();
        // The row of balls is 428 wide and centred: the balls stand 60 apart, and the bonus starts
        // at 378 and is 50 wide. On a card 828 wide, x lies 200 from its left edge.
        const int x = card.left() + (card.width() - 428) / 2;
        const int top = card.top() + 50;
        // Sample inside each ball, above its number.
        for (int k = 0; k < 6; ++k) {
            // The second record is the newest; the first is there to show up if the wrong end of
            // the table were used.
            const int number = table[1].numbers[static_cast<size_t>(k)];
            // The sample is taken at the middle of the ball, 25 from its left, and 6 pixels below
            // its top. For the third ball that is x + 145.
            EXPECT_TRUE(test::near(image.pixelColor(x + 60 * k + 25, top + 6), ballColor(number))) << number;
        }
        const QColor bonusSample = image.pixelColor(x + 378 + 25, top + 6);
        // Without a bonus this spot must show the pale ground instead of the grey ball.
        EXPECT_TRUE(test::near(bonusSample, bonus > 0 ? QColor(120, 120, 120) : QColor(255, 248, 230)));
    }
}

TEST(LatestResultDialog, NarrowsButNeverBelow720NorWiderAndGetsItsWidthBack) {
    QWidget main;
    DrawTable table = {drawOf(2000, "2025/01/16", {3, 8, 17, 22, 31, 40}, 12)};
    auto* window = new CLatestResultDialog(table, QString(), &main);
    const int initial = window->width();
    const int height = window->height();
    // Makes sure there is a real distance to 720; otherwise the shifts checked below could be
    // zero.
    ASSERT_GT(initial, 900);
    auto* status = window->findChild<QLabel*>(QStringLiteral("statusLine"));
    auto* list = window->findChild<QTableWidget*>();
    auto* close = window->findChild<QPushButton*>(QStringLiteral("closeButton"));
    auto* official = window->findChild<QPushButton*>(QStringLiteral("officialButton"));
    const QRect statusBefore = status->geometry(), listBefore = list->geometry(), closeBefore = close->geometry(),
                officialBefore = official->geometry();
    std::vector<int> columnsBefore;
    for (int column = 0; column < list->columnCount(); ++column)
        columnsBefore.push_back(list->columnWidth(column));

    // Asking for more than the present width, or for exactly that width, must change nothing.
    window->narrowToWidth(initial + 50);
    window->narrowToWidth(initial);
    EXPECT_EQ(window->width(), initial);
    EXPECT_EQ(list->geometry(), listBefore);

    window->narrowToWidth(600);
    // 600 is below the minimum, so the window stops at 720. Starting from 1000, for example, d
    // would be 280.
    const int d = initial - 720;
    EXPECT_EQ(window->width(), 720);
    EXPECT_EQ(window->height(), height);
    // The status line and the list give way at their right edge, the close button moves left by
    // the whole difference, and the official button stays where it is.
    EXPECT_EQ(status->geometry(), statusBefore.adjusted(0, 0, -d, 0));
    EXPECT_EQ(list->geometry(), listBefore.adjusted(0, 0, -d, 0));
    EXPECT_EQ(close->geometry(), closeBefore.translated(-d, 0));
    EXPECT_EQ(official->geometry(), officialBefore);
    EXPECT_EQ(window->cardRect().width(), 720 - 20);

    // Its own width back, with everything that followed it.
    window->restoreWidth();
    // restoreWidth() takes no argument, so the window itself has to remember the width it had
    // before narrowing.
    EXPECT_EQ(window->width(), initial);
    EXPECT_EQ(status->geometry(), statusBefore);
    EXPECT_EQ(list->geometry(), listBefore);
    EXPECT_EQ(close->geometry(), closeBefore);
    EXPECT_EQ(window->cardRect().width(), initial - 20);
}

TEST(LatestResultDialog, OfficialPageOpensOnlyWebAddresses) {
    struct Case {
        const char* address;
        bool opens;
    };
    const Case cases[] = {
        {"https://www.example.jp/loto6/", true},
        {"http://www.example.jp/loto6/index.html", true},
        {"HTTPS://WWW.EXAMPLE.JP/", true},
        {"file:///usr/bin/xterm", false},
        {"javascript:alert(1)", false},
        {"/usr/bin/xterm", false},
        {"C:\\Windows\\System32\\calc.exe", false},
        {"ftp://example.jp/", false},
        {"https://", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        // A new recorder for each case keeps messages and addresses from carrying over.
        test::RecordingServices services;
        QWidget main;
        const QString address = QString::fromUtf8(c.address);
        auto* window = new CLatestResultDialog(DrawTable{}, address, &main);
        window->findChild<QPushButton*>(QStringLiteral("officialButton"))->click();
        if (c.opens) {
            // The address must arrive exactly as given, capitals included.
            EXPECT_EQ(services.opened, QStringList{address});
            EXPECT_TRUE(services.messages.empty());
        } else {
            // A refused address must not reach the browser at all; the user sees the same message
            // as when the browser fails.
            EXPECT_TRUE(services.opened.isEmpty());
            ASSERT_EQ(services.messages.size(), 1u);
            EXPECT_EQ(services.messages[0].text, QStringLiteral("ブラウザーを開けませんでした。\n") + address);
            EXPECT_EQ(services.messages[0].caption, QStringLiteral("最新当せん番号"));
        }
    }
}

TEST(LatestResultDialog, OfficialPageReportsAMissingAddressAndABrowserFailure) {
    test::RecordingServices services;
    QWidget main;
    auto* unset = new CLatestResultDialog(DrawTable{}, QString(), &main);
    unset->findChild<QPushButton*>(QStringLiteral("officialButton"))->click();
    // Set after the first click, so it affects the second window alone.
    services.browserAvailable = false;
    auto* failing = new CLatestResultDialog(DrawTable{}, QStringLiteral("https://example.jp/"), &main);
    failing->findChild<QPushButton*>(QStringLiteral("officialButton"))->click();

    ASSERT_EQ(services.messages.size(), 2u);
    EXPECT_EQ(services.messages[0].text,
              QStringLiteral("公式サイトの URL が設定されていません (SorabitoL6.ini の [Download] OfficialPageUrl)。"));
    EXPECT_EQ(services.messages[1].text, QStringLiteral("ブラウザーを開けませんでした。\nhttps://example.jp/"));
    // One address in the record: the window without an address made no attempt, while the failed
    // attempt is recorded all the same.
    EXPECT_EQ(services.opened, QStringList{QStringLiteral("https://example.jp/")});
    for (const auto& message : services.messages) {
        EXPECT_EQ(message.buttons, MessageButtons::Ok);
        EXPECT_EQ(message.icon, MessageIcon::None) << "OK-only boxes without icon";
        EXPECT_TRUE(message.owned);
    }
}

// The status line is a label of the program, brown like the others; the card's last separator stays on it.
TEST(LatestResultDialog, StatusLineIsBrownAndRowLinesStayOnTheCard) {
    QWidget main;
    DrawTable table = {drawOf(2000, "2025/1/5", {3, 8, 17, 22, 31, 40}, 12)};
    auto* window = new CLatestResultDialog(table, QString(), &main);
    auto* status = window->findChild<QLabel*>(QStringLiteral("statusLine"));
    EXPECT_EQ(status->palette().color(QPalette::WindowText), QColor(96, 54, 14));
    const QImage image = window->grab().toImage();
    const QRect card = window->cardRect();
    const QColor line(230, 210, 170);
    // Below the card, between it and the status line, only the window's gold.
    const QRect below(card.left() + 30, card.bottom() + 2, card.width() - 60, status->y() - card.bottom() - 2);
    EXPECT_FALSE(test::areaHasColour(image, below, line, 10));
    // The same colour must be found inside the card, from the first prize row down; otherwise its
    // absence below would say nothing.
    EXPECT_TRUE(test::areaHasColour(image, card.adjusted(24, 124, -24, 0), line, 10));
}

} // namespace
} // namespace sorabito
