#include "RecordingServices.h"
#include "RenderOutput.h"
#include "ResultWindowFixtures.h"
#include "payout/ExpectedPayout.h"
#include "platform/gui/AccessibleText.h"
#include "platform/gui/QtText.h"
#include "ui/CPredictionResultDialog.h"
#include "ui/ResultPainting.h"

#include <QFontMetrics>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextLayout>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace sorabito {
namespace {

using test::batchOf;

QPushButton* buttonNamed(QWidget& window, const QString& text) {
    for (QPushButton* button : window.findChildren<QPushButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

void wheel(QWidget* target, int delta) {
    QWheelEvent event(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(target, &event);
}

struct GeometryCase {
    int tickets;
    int workHeight;
    int contentHeight;
    int clientHeight;
    bool scrolls;
};

TEST(PredictionResultDialog, ContentAndClientHeightFollowTicketsAndWorkArea) {
    const GeometryCase cases[] = {
        {1, 900, 212, 256, false},     // 156 + 14 * 4
        {3, 900, 324, 368, false},     // 156 + 14 * 12
        {4, 900, 366, 410, false},     // the fourth ticket is a small row, 42 lower
        {10, 900, 618, 662, false},    // 156 + 14 * 33: fits 900 - 80
        {20, 2000, 1038, 1082, false}, // 156 + 14 * 63
        // Too tall for the work area less 80 (the title bar and the placement's slack): tight rows of 24 under a
        // 66-pixel heading, the note 34 high, 26 below the rows: 126 + 24 per ticket, when that fits.
        {10, 512, 366, 410, false}, // 150 % of a 1366 x 768 screen
        {20, 900, 606, 650, false},
        // When even tight rows do not fit, the usual rows scroll.
        {20, 600, 1038, 520, true},
        {20, 300, 1038, 300, true}, // never below 300
        {1, 200, 212, 256, false},  // a short card is not cut to the minimum
    };
    for (const GeometryCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.tickets << " tickets, work height " << c.workHeight);
        QWidget main;
        auto* window =
            new CPredictionResultDialog(predictionReport(batchOf(c.tickets)), QRect(0, 0, 1600, c.workHeight), &main);
        EXPECT_EQ(window->contentHeight(), c.contentHeight);
        EXPECT_EQ(window->compact(), c.contentHeight < 156 + 14 * (3 * c.tickets + std::min(c.tickets, 3)));
        EXPECT_EQ(window->height(), c.clientHeight);
        EXPECT_EQ(window->viewHeight(), c.clientHeight - 44);
        EXPECT_EQ(window->scrolls(), c.scrolls);
        auto* bar = window->findChild<QScrollBar*>();
        ASSERT_EQ(bar != nullptr, c.scrolls);
        if (bar) {
            // The bar lies beside the 690-pixel drawing area and spans the client height.
            EXPECT_EQ(bar->x(), 690);
            EXPECT_EQ(window->width(), 690 + bar->width());
            EXPECT_EQ(bar->minimum(), 0);
            EXPECT_EQ(bar->maximum(), c.contentHeight - window->viewHeight());
            EXPECT_EQ(bar->pageStep(), window->viewHeight());
        } else {
            EXPECT_EQ(window->width(), 690);
        }
        QPushButton* close = buttonNamed(*window, QStringLiteral("閉じる"));
        QPushButton* copy = buttonNamed(*window, QStringLiteral("番号をコピー"));
        ASSERT_TRUE(close && copy);
        EXPECT_EQ(close->geometry(), QRect(590, c.clientHeight - 38, 90, 28));
        EXPECT_EQ(copy->geometry(), QRect(472, c.clientHeight - 38, 110, 28));
        EXPECT_TRUE(close->isDefault());
        EXPECT_EQ(window->windowTitle(), QStringLiteral("第1900回 予想結果"));
    }
}

TEST(PredictionResultDialog, ScrollsByLinesPagesEndsThumbAndWheel) {
    QWidget main;
    // Too short even for tight rows (650 with the buttons), tall enough for a page to pass the end.
    auto* window = new CPredictionResultDialog(predictionReport(batchOf(20)), QRect(0, 0, 1600, 680), &main);
    QScrollBar* bar = window->findChild<QScrollBar*>();
    ASSERT_NE(bar, nullptr);
    const int last = 1038 - 556;

    struct Step {
        const char* what;
        std::function<void()> act;
        int expected;
    };
    const Step steps[] = {
        {"line down", [&] { bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); }, 42},
        {"line down", [&] { bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); }, 84},
        {"line up", [&] { bar->triggerAction(QAbstractSlider::SliderSingleStepSub); }, 42},
        {"page up clamps", [&] { bar->triggerAction(QAbstractSlider::SliderPageStepSub); }, 0},
        {"page down clamps", [&] { bar->triggerAction(QAbstractSlider::SliderPageStepAdd); }, last},
        {"top", [&] { bar->triggerAction(QAbstractSlider::SliderToMinimum); }, 0},
        {"bottom", [&] { bar->triggerAction(QAbstractSlider::SliderToMaximum); }, last},
        {"thumb", [&] { bar->setSliderPosition(100); }, 100},
        {"one notch up", [&] { wheel(window, 120); }, 0},
        {"a fine step scrolls its share", [&] { wheel(window, -40); }, 42},
        {"twenty steps of 1 carry their fractions to 21 pixels",
         [&] {
             for (int i = 0; i < 20; ++i)
                 wheel(window, -1);
         },
         63},
        {"one notch down", [&] { wheel(window, -120); }, 189},
        {"wheel clamps at the end", [&] { wheel(window, -1200); }, last},
        {"wheel over the bar follows the same rule", [&] { wheel(bar, 120); }, last - 126},
        {"positions clamp", [&] { window->setScrollPosition(-5); }, 0},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(window->scrollPosition(), step.expected) << step.what;
        EXPECT_EQ(bar->value(), step.expected) << step.what;
    }
}

// Touchpads send many small steps: sixteen steps of 15 are two notches, and so scroll as far.
TEST(PredictionResultDialog, ManySmallWheelStepsScrollAsFarAsWholeNotches) {
    QWidget main;
    auto* window = new CPredictionResultDialog(predictionReport(batchOf(20)), QRect(0, 0, 1600, 680), &main);
    for (int i = 0; i < 16; ++i)
        wheel(window, -15);
    EXPECT_EQ(window->scrollPosition(), 252);
    for (int i = 0; i < 8; ++i)
        wheel(window, 15);
    EXPECT_EQ(window->scrollPosition(), 126);
}

TEST(PredictionResultDialog, KeysScrollAndCopy) {
    test::RecordingServices services;
    QWidget main;
    auto* window = new CPredictionResultDialog(predictionReport(batchOf(20)), QRect(0, 0, 1600, 680), &main);
    const int last = 1038 - 556;
    const std::pair<Qt::Key, int> keys[] = {
        {Qt::Key_End, last}, {Qt::Key_PageUp, 0}, {Qt::Key_PageDown, 556 > last ? last : 556}, {Qt::Key_Home, 0}};
    for (const auto& [key, expected] : keys) {
        QTest::keyClick(window, key);
        EXPECT_EQ(window->scrollPosition(), expected) << key;
    }
    // Keys reach the window through the focused button too.
    QPushButton* copy = buttonNamed(*window, QStringLiteral("番号をコピー"));
    QTest::keyClick(copy, Qt::Key_End);
    EXPECT_EQ(window->scrollPosition(), last);
    QTest::keyClick(copy, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(services.clipboard, window->copyText());
    EXPECT_EQ(copy->text(), QStringLiteral("コピーしました"));
}

TEST(PredictionResultDialog, DoesNotScrollWhenEverythingFits) {
    QWidget main;
    auto* window = new CPredictionResultDialog(predictionReport(batchOf(3)), QRect(0, 0, 1600, 900), &main);
    wheel(window, -240);
    window->setScrollPosition(50);
    EXPECT_EQ(window->scrollPosition(), 0);
}

TEST(PredictionResultDialog, CopiesTheNumbersWithCrLfAndMarksTheButton) {
    test::RecordingServices services;
    QWidget main;
    PredictionBatch batch;
    batch.targetRound = 1900;
    batch.tickets = {test::ticketOf({3, 8, 17, 22, 31, 40}), test::ticketOf({5, 11, 19, 26, 33, 42})};
    auto* window = new CPredictionResultDialog(predictionReport(batch), QRect(0, 0, 1600, 900), &main);
    QPushButton* copy = buttonNamed(*window, QStringLiteral("番号をコピー"));
    ASSERT_NE(copy, nullptr);

    const QString expected = QStringLiteral("第1900回 ロト6 予想 (パラメーターで予想)\r\n"
                                            " 1: 03 08 17 22 31 40\r\n"
                                            " 2: 05 11 19 26 33 42\r\n");
    for (int time = 0; time < 2; ++time) {
        services.clipboard.clear();
        copy->click();
        EXPECT_EQ(services.clipboard, expected);
        EXPECT_EQ(copy->text(), QStringLiteral("コピーしました"));
    }
    EXPECT_TRUE(services.messages.empty());
}

TEST(PredictionResultDialog, CopyTextNamesTheModeAndAlignsTwoDigitPositions) {
    PredictionBatch batch = batchOf(20, 2086);
    batch.kind = PredictionKind::Statistical;
    QWidget main;
    auto* window = new CPredictionResultDialog(predictionReport(batch), QRect(0, 0, 1600, 900), &main);
    const QStringList lines = window->copyText().split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 22); // heading, 20 tickets, empty remainder after the last CR LF
    EXPECT_EQ(lines[0], QStringLiteral("第2086回 ロト6 予想 (統計予想)"));
    EXPECT_EQ(lines[9], QStringLiteral(" 9: 09 13 19 25 28 32"));
    EXPECT_EQ(lines[10], QStringLiteral("10: 10 14 20 26 29 33"));
    EXPECT_TRUE(lines[21].isEmpty());
}

TicketValue valueOf(double popularity, double payout) {
    TicketValue value;
    value.popularity = popularity;
    value.expectedPayout = payout;
    return value;
}

RoundValues valuesOf(std::vector<TicketValue> values) {
    RoundValues round;
    round.values = std::move(values);
    return round;
}

// Each row and each copied line carry the ticket's popularity and expected payout when the tickets were valued.
TEST(PredictionResultDialog, ValuedTicketsShowPopularityAndPayoutOnTheirLinesAndInTheCopy) {
    test::RecordingServices services;
    QWidget main;
    PredictionBatch batch;
    batch.targetRound = 1900;
    batch.tickets = {test::ticketOf({3, 8, 17, 22, 31, 40}), test::ticketOf({5, 11, 19, 26, 33, 42})};
    auto* valued = new CPredictionResultDialog(
        predictionReport(batch, valuesOf({valueOf(0.64, 85.6), valueOf(12.34, 101.4)})), QRect(0, 0, 1600, 900), &main);
    EXPECT_EQ(valued->valueText(1), QStringLiteral("人気 ×0.6  期待払戻 86円"));
    EXPECT_EQ(valued->valueText(2), QStringLiteral("人気 ×12.3  期待払戻 101円"));
    buttonNamed(*valued, QStringLiteral("番号をコピー"))->click();
    EXPECT_EQ(services.clipboard, QStringLiteral("第1900回 ロト6 予想 (パラメーターで予想)\r\n"
                                                 " 1: 03 08 17 22 31 40  人気 ×0.6  期待払戻 86円\r\n"
                                                 " 2: 05 11 19 26 33 42  人気 ×12.3  期待払戻 101円\r\n"));

    // Values that do not match the tickets one for one are not shown at all.
    auto* plain = new CPredictionResultDialog(predictionReport(batch, valuesOf({valueOf(0.64, 85.6)})),
                                              QRect(0, 0, 1600, 900), &main);
    EXPECT_TRUE(plain->valueText(1).isEmpty());
    EXPECT_FALSE(plain->copyText().contains(QStringLiteral("人気")));

    // Painted right of the score on the first line of the row, where an unvalued row leaves the white fill.
    const QImage withValues = valued->grab().toImage();
    const QImage without = plain->grab().toImage();
    const QRect valueArea(520, 94 + 6, 140, 20);
    EXPECT_TRUE(test::areaHasColour(withValues, valueArea, QColor(96, 54, 14), 40));
    EXPECT_FALSE(test::areaHasColour(without, valueArea, QColor(96, 54, 14), 40));
    // The details line below stays as it was.
    const QRect detailsArea(370, 94 + 28, 150, 16);
    EXPECT_EQ(withValues.copy(detailsArea), without.copy(detailsArea));
}

// A "払戻重視" run's tickets are ranked by their return rate: the row's figure reads as one, from the valuation the
// window was given, never as a score; unvalued (shown from the history with no model) it shows no figure at all.
TEST(PredictionResultDialog, ValueRunShowsTheReturnRateWhereOtherRunsShowTheScore) {
    QWidget main;
    PredictionBatch batch;
    batch.targetRound = 2086;
    batch.tickets = {test::ticketOf({3, 8, 17, 22, 31, 40}, 47.0), test::ticketOf({5, 11, 19, 26, 33, 42}, 47.0)};
    RoundValues values = valuesOf({valueOf(0.64, 124.2), valueOf(0.7, 119.4)});
    values.values[0].returnRate = 0.621;
    values.values[1].returnRate = 0.597;
    auto* theory = new CPredictionResultDialog(predictionReport(batch, values), QRect(0, 0, 1600, 900), &main);
    EXPECT_EQ(theory->scoreText(1), QStringLiteral("47点"));
    batch.kind = PredictionKind::Value;
    auto* value = new CPredictionResultDialog(predictionReport(batch, values), QRect(0, 0, 1600, 900), &main);
    EXPECT_EQ(value->scoreText(1), QStringLiteral("還元率 62%"));
    EXPECT_EQ(value->scoreText(2), QStringLiteral("還元率 60%"));
    EXPECT_TRUE(value->scoreText(3).isEmpty());
    auto* unvalued = new CPredictionResultDialog(predictionReport(batch), QRect(0, 0, 1600, 900), &main);
    EXPECT_TRUE(unvalued->scoreText(1).isEmpty());

    // What assistive technology reads has the same figure and no 点.
    const QString content = value->findChild<PaintedContentText*>(QStringLiteral("resultContent"))->text();
    EXPECT_TRUE(content.contains(QStringLiteral("03 08 17 22 31 40  還元率 62%  奇"))) << content.toStdString();
    EXPECT_FALSE(content.contains(QStringLiteral("点"))) << content.toStdString();

    // Painted where the score goes: the unvalued row leaves that place white.
    const QRect scoreArea(372, 94 + 6, 90, 20);
    EXPECT_TRUE(test::areaHasColour(value->grab().toImage(), scoreArea, QColor(96, 54, 14), 40));
    EXPECT_FALSE(test::areaHasColour(unvalued->grab().toImage(), scoreArea, QColor(96, 54, 14), 40));
    test::render(*value, QStringLiteral("result-window-value-rate.png"));
}

// A value run's note with the carry-over its figures assume takes a third line: the window makes room for it, so
// every line of it is painted on the card; without values the note keeps its two lines and the window its height.
TEST(PredictionResultDialog, ANoteLongerThanTwoLinesIsPaintedOnTheCard) {
    QWidget main;
    PredictionBatch batch = batchOf(3, 2086);
    batch.kind = PredictionKind::Value;
    RoundValues values = valuesOf({valueOf(0.4, 127.0), valueOf(0.5, 123.0), valueOf(0.5, 121.0)});
    values.carryOver = 131403738;
    values.payoutWithoutCarry = {106.0, 103.0, 100.0};
    auto* valued = new CPredictionResultDialog(predictionReport(batch, values), QRect(0, 0, 1600, 900), &main);
    auto* unvalued = new CPredictionResultDialog(predictionReport(batch), QRect(0, 0, 1600, 900), &main);
    EXPECT_EQ(unvalued->contentHeight(), 324);
    EXPECT_GT(valued->contentHeight(), 324);
    for (auto* window : {valued, unvalued}) {
        const QImage image = window->grab().toImage();
        // No ink between the card's bottom edge and the buttons, left of them.
        const int cardBottom = window->contentHeight() - 10;
        int inked = 0;
        for (int y = cardBottom + 2; y < window->contentHeight() + 4; ++y)
            for (int x = 22; x < 460; ++x)
                inked += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        EXPECT_EQ(inked, 0) << window->contentHeight();
    }
}

// The default run of ten, valued with a carry-over (a three-line note), at 150 % of a 1366 x 768 screen (911 x 512):
// every ticket and the whole note on the card without scrolling, on tight rows.
TEST(PredictionResultDialog, TenTicketsAndTheWholeNoteFitALaptopAt150Percent) {
    QWidget main;
    PredictionBatch batch = batchOf(10, 2086);
    std::vector<TicketValue> each;
    for (int k = 0; k < 10; ++k)
        each.push_back(valueOf(0.5 + 0.05 * k, 120.0 - k));
    RoundValues values = valuesOf(each);
    values.carryOver = 131403738;
    values.payoutWithoutCarry = std::vector<double>(10, 90.0);
    auto* window = new CPredictionResultDialog(predictionReport(batch, values), QRect(0, 0, 911, 512), &main);
    EXPECT_FALSE(window->scrolls());
    EXPECT_TRUE(window->compact());
    EXPECT_LE(window->height() + 80, 512) << "room for the title bar and the placement";
    const QImage image = test::render(*window, QStringLiteral("result-window-10-laptop.png"));
    // Each row 24 lower, from 66; its first ball 18 across at x 60, 2 below the row's top.
    for (int k = 1; k <= 10; ++k) {
        const int number = batch.tickets[static_cast<size_t>(k - 1)].numbers[0];
        EXPECT_TRUE(test::near(test::colourAt(image, 69, 66 + 24 * (k - 1) + 5), ballColor(number), 12)) << k;
    }
    // The note's last line is inked above the card's bottom edge, and nothing below it.
    const int cardBottom = window->contentHeight() - 10;
    int inkedAbove = 0, inkedBelow = 0;
    for (int x = 22; x < 460; ++x) {
        for (int y = cardBottom - 16; y < cardBottom - 2; ++y)
            inkedAbove += qGray(test::colourAt(image, x, y).rgb()) < 128 ? 1 : 0;
        for (int y = cardBottom + 2; y < window->contentHeight() + 4; ++y)
            inkedBelow += qGray(test::colourAt(image, x, y).rgb()) < 128 ? 1 : 0;
    }
    EXPECT_GT(inkedAbove, 0);
    EXPECT_EQ(inkedBelow, 0);
}

// The note wraps between words: never inside 期待払戻, 人気 and the like, at any width the card may give it.
TEST(PredictionResultDialog, TheNoteNeverBreaksInsideAWord) {
    PredictionBatch batch = batchOf(3, 2086);
    RoundValues values = valuesOf({valueOf(0.4, 127.0), valueOf(0.5, 123.0), valueOf(0.5, 121.0)});
    values.carryOver = 131403738;
    values.payoutWithoutCarry = {106.0, 103.0, 100.0};
    const QString note = toQString(predictionReport(batch, values).note);
    const QString joined = keepWordsWhole(note);
    const QChar joiner(0x2060);
    EXPECT_EQ(QString(joined).remove(joiner), note) << "only joiners are added";
    const QFont font = resultFont(13, false);
    const QFontMetrics metrics(font);
    EXPECT_EQ(metrics.horizontalAdvance(keepWordsWhole(QStringLiteral("期待払戻"))),
              metrics.horizontalAdvance(QStringLiteral("期待払戻")))
        << "a joiner takes no room";
    // Where each line starts when the text is wrapped to `width`.
    auto lineStarts = [&](const QString& text, int width) {
        QTextLayout layout(text, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        std::vector<int> starts;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            starts.push_back(line.textStart());
        }
        layout.endLayout();
        return starts;
    };
    const QStringList words = {QStringLiteral("期待払戻"),         QStringLiteral("人気"),
                               QStringLiteral("還元率"),           QStringLiteral("当せん"),
                               QStringLiteral("キャリーオーバー"), QStringLiteral("組み合わせ")};
    // A break at `start` of `text` falls inside one of the words.
    auto insideAWord = [&](const QString& text, int start) {
        for (const QString& word : words)
            for (qsizetype at = text.indexOf(word); at >= 0; at = text.indexOf(word, at + 1))
                if (start > at && start < at + word.size())
                    return true;
        return false;
    };
    int plainBreaksInside = 0;
    for (int width = 280; width <= 646; width += 7) {
        for (int start : lineStarts(note, width))
            plainBreaksInside += insideAWord(note, start) ? 1 : 0;
        const QString unjoined = QString(joined).remove(joiner);
        for (int start : lineStarts(joined, width)) {
            // The same place in the text without joiners.
            const int plainStart = static_cast<int>(joined.left(start).remove(joiner).size());
            EXPECT_FALSE(insideAWord(unjoined, plainStart))
                << width << ": " << unjoined.mid(plainStart, 8).toStdString();
        }
    }
    EXPECT_GT(plainBreaksInside, 0) << "unjoined, some width breaks a word: the fault the joins mend";
}

TEST(PredictionResultDialog, ClipboardFailureIsReportedAndChangesNothing) {
    test::RecordingServices services;
    services.clipboardAvailable = false;
    QWidget main;
    auto* window = new CPredictionResultDialog(predictionReport(batchOf(2)), QRect(0, 0, 1600, 900), &main);
    QPushButton* copy = buttonNamed(*window, QStringLiteral("番号をコピー"));
    copy->click();
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].text, QStringLiteral("クリップボードを開けませんでした。"));
    EXPECT_EQ(services.messages[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(services.messages[0].icon, MessageIcon::None) << "an OK-only box without icon";
    EXPECT_TRUE(services.messages[0].owned);
    EXPECT_EQ(copy->text(), QStringLiteral("番号をコピー"));
}

TEST(BallColor, ChangesEveryTenNumbers) {
    const QColor blue(66, 133, 244), green(52, 168, 83), orange(245, 124, 0), red(219, 68, 55), purple(142, 36, 170);
    const std::pair<int, QColor> cases[] = {{1, blue},    {9, blue}, {10, green}, {19, green},  {20, orange},
                                            {29, orange}, {30, red}, {39, red},   {40, purple}, {43, purple}};
    for (const auto& [number, colour] : cases)
        EXPECT_EQ(ballColor(number), colour) << number;
}

TEST(PredictionResultDialog, PaintsLargeAndSmallBallsInTheirColours) {
    QWidget main;
    PredictionBatch batch = batchOf(4);
    batch.tickets[0] = test::ticketOf({9, 10, 29, 39, 40, 43});
    batch.tickets[3] = test::ticketOf({1, 19, 20, 30, 41, 42});
    auto* window = new CPredictionResultDialog(predictionReport(batch), QRect(0, 0, 1600, 900), &main);
    const QImage image = window->grab().toImage();
    ASSERT_EQ(image.height(), window->height());

    // Large row 1 at y 94: badge to 80, balls of 38 from x 90, 45 apart. Small row 4 at y 266: badge to 72,
    // balls of 28 from x 82, 33 apart. Sample inside each ball, above its white number.
    for (int i = 0; i < 6; ++i) {
        const int large = batch.tickets[0].numbers[static_cast<size_t>(i)];
        EXPECT_TRUE(test::near(image.pixelColor(90 + 45 * i + 19, 94 + 6 + 5), ballColor(large))) << large;
        const int small = batch.tickets[3].numbers[static_cast<size_t>(i)];
        EXPECT_TRUE(test::near(image.pixelColor(82 + 33 * i + 14, 266 + 5 + 4), ballColor(small))) << small;
    }
    // Background outside the card, card fill inside it.
    EXPECT_EQ(image.pixelColor(3, 3), QColor(255, 215, 0));
    EXPECT_EQ(image.pixelColor(15, 60), QColor(255, 248, 230));
}

} // namespace
} // namespace sorabito

namespace sorabito {
namespace {

// Rows of the text column (x from x0 to the row's right edge less 8) with ink on the row's white fill, as
// runs of inked lines: [first, last] pairs from the row's top.
std::vector<std::pair<int, int>> inkedRuns(const QImage& image, int top, int height, int x0) {
    std::vector<std::pair<int, int>> runs;
    for (int y = 3; y < height - 3; ++y) {
        bool inked = false;
        for (int x = x0; x < 690 - 30 && !inked; ++x)
            inked = !test::near(image.pixelColor(x, top + y), Qt::white, 60);
        if (!inked)
            continue;
        if (!runs.empty() && runs.back().second == y - 1)
            runs.back().second = y;
        else
            runs.emplace_back(y, y);
    }
    return runs;
}

// The score and the details line of a small row stand as far apart as in a large row, inside the row.
TEST(PredictionResultDialog, SmallRowsKeepTheScoreApartFromTheDetails) {
    QWidget main;
    auto* window = new CPredictionResultDialog(predictionReport(batchOf(4)), QRect(0, 0, 1600, 900), &main);
    const QImage image = window->grab().toImage();
    // Large row 1: top 94, height 50, text from x 90 + 6 * 45 + 10; small row 4: top 266, height 38, from 290.
    const auto large = inkedRuns(image, 94, 50, 370);
    const auto small = inkedRuns(image, 266, 38, 290);
    ASSERT_EQ(large.size(), 2u);
    ASSERT_EQ(small.size(), 2u) << "score and details touch";
    const int largeGap = large[1].first - large[0].second - 1;
    const int smallGap = small[1].first - small[0].second - 1;
    EXPECT_GE(smallGap, 3);
    EXPECT_GE(smallGap, largeGap) << "large gap " << largeGap;
    EXPECT_LE(small[1].second, 38 - 4) << "the details stay inside the row's outline";
}

} // namespace
} // namespace sorabito
