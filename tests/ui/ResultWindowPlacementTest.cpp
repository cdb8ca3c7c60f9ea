#include "ResultWindowFixtures.h"
#include "ui/CLatestResultDialog.h"
#include "ui/CPredictionResultDialog.h"
#include "service/PredictionReport.h"
#include "ui/ResultWindowSlots.h"
#include "ui/WindowPlacement.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

namespace sorabito {
namespace {

// A shown window whose frame has the given place and size.
std::unique_ptr<QWidget> windowAt(int x, int y, int width, int height) {
    auto window = std::make_unique<QWidget>();
    window->setFixedSize(width, height);
    window->show();
    const QSize frame = window->frameGeometry().size() - window->size();
    window->setFixedSize(width - frame.width(), height - frame.height());
    window->move(x, y);
    return window;
}

struct PlaceCase {
    const char* what;
    QRect work;
    QRect other; // the other window's position and size
    QSize newSize;
    QPoint newAt;   // where the new window lands
    QPoint otherAt; // where the other window ends up
};

TEST(PlaceBeside, SideBySideWhenWideOtherwiseOffsetInsideTheWorkArea) {
    const PlaceCase cases[] = {
        {"wide: pair centred, same top", QRect(0, 0, 1920, 1040), QRect(300, 100, 720, 600), QSize(700, 820),
         QPoint(246 + 728, 100), QPoint(246, 100)},
        {"wide, new window too tall for the other's top", QRect(0, 0, 1920, 1040), QRect(300, 500, 720, 600),
         QSize(700, 820), QPoint(974, 1040 - 820), QPoint(246, 500)},
        {"wide, offset work area", QRect(100, 40, 1600, 900), QRect(0, 0, 800, 500), QSize(690, 368),
         QPoint(151 + 808, 0), QPoint(151, 0)},
        {"wide, taller than the work area: at its top", QRect(0, 0, 1920, 700), QRect(0, 300, 720, 300),
         QSize(700, 820), QPoint(246 + 728, 0), QPoint(246, 300)},
        {"narrow: 48 right and below", QRect(0, 0, 1200, 900), QRect(100, 100, 720, 600), QSize(700, 500),
         QPoint(148, 148), QPoint(100, 100)},
        {"narrow near the corner: kept inside", QRect(0, 0, 1200, 900), QRect(600, 500, 720, 400), QSize(700, 500),
         QPoint(500, 400), QPoint(600, 500)},
        {"narrow, larger than the work area: its top left", QRect(10, 20, 600, 400), QRect(0, 0, 500, 300),
         QSize(700, 500), QPoint(10, 20), QPoint(0, 0)},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto main = windowAt(0, 0, 400, 300);
        auto other = windowAt(c.other.x(), c.other.y(), c.other.width(), c.other.height());
        QWidget placed;
        placed.setFixedSize(c.newSize);
        placeBeside(&placed, other.get(), main.get(), c.work);
        EXPECT_EQ(placed.pos(), c.newAt);
        EXPECT_EQ(other->pos(), c.otherAt);
        EXPECT_EQ(placed.size(), c.newSize);
        EXPECT_EQ(other->frameGeometry().size(), c.other.size());
    }
}

TEST(PlaceBeside, CentresOnTheMainWindowWithoutAVisibleOther) {
    auto main = windowAt(100, 50, 800, 600);
    ASSERT_EQ(main->frameGeometry(), QRect(100, 50, 800, 600));
    QWidget hidden;
    hidden.setFixedSize(300, 200);
    hidden.move(5, 5);
    for (QWidget* other : {static_cast<QWidget*>(nullptr), &hidden}) {
        QWidget placed;
        placed.setFixedSize(400, 300);
        placeBeside(&placed, other, main.get(), QRect(0, 0, 1920, 1040));
        EXPECT_EQ(placed.pos(), QPoint(100 + 200, 50 + 150));
        EXPECT_EQ(hidden.pos(), QPoint(5, 5));
    }
}

class ResultWindowsOpening : public ::testing::Test {
protected:
    void SetUp() override {
        main_.setFixedSize(900, 700);
        main_.move(200, 100);
        main_.show();
    }
    void TearDown() override {
        closeResultWindows(windows_);
        setWorkAreaOverride(QRect());
    }
    void openLatest() { openLatestResultWindow(windows_, &main_, draws_, QStringLiteral("https://example.jp/")); }

    QWidget main_;
    ResultWindowSlots windows_;
    DrawTable draws_ = {test::drawOf(2000, "2025/01/16", {3, 8, 17, 22, 31, 40}, 12)};
};

TEST_F(ResultWindowsOpening, ASecondWindowOfAKindReplacesTheFirst) {
    setWorkAreaOverride(QRect(0, 0, 1920, 1040));
    openResultWindow(windows_, &main_, predictionReport(test::batchOf(1)));
    QPointer<CPredictionResultDialog> first = windows_.result;
    openResultWindow(windows_, &main_, predictionReport(test::batchOf(3)));
    EXPECT_TRUE(first.isNull());
    ASSERT_FALSE(windows_.result.isNull());
    EXPECT_EQ(windows_.result->contentHeight(), 324);
    EXPECT_EQ(main_.findChildren<CPredictionResultDialog*>().size(), 1);

    openLatest();
    QPointer<CLatestResultDialog> firstLatest = windows_.latest;
    openLatest();
    EXPECT_TRUE(firstLatest.isNull());
    EXPECT_EQ(main_.findChildren<CLatestResultDialog*>().size(), 1);
}

// Where a window of this outer size sits when centred on the main window.
QPoint centredOn(const QWidget& main, QSize outer) {
    const QRect frame = main.frameGeometry();
    return QPoint(frame.x() + (frame.width() - outer.width()) / 2, frame.y() + (frame.height() - outer.height()) / 2);
}

TEST_F(ResultWindowsOpening, AloneEachWindowIsCentredOnTheMainWindow) {
    setWorkAreaOverride(QRect(0, 0, 1920, 1040));
    openLatest();
    EXPECT_EQ(windows_.latest->pos(), centredOn(main_, windows_.latest->frameGeometry().size()));
    closeResultWindows(windows_);
    EXPECT_TRUE(windows_.latest.isNull());
    openResultWindow(windows_, &main_, predictionReport(test::batchOf(1)));
    EXPECT_EQ(windows_.result->pos(), centredOn(main_, windows_.result->frameGeometry().size()));
}

TEST_F(ResultWindowsOpening, ResultWindowNarrowsTheLatestWindowAndSitsToItsRight) {
    setWorkAreaOverride(QRect(0, 0, 1600, 1040));
    openLatest();
    const int top = windows_.latest->y();
    openResultWindow(windows_, &main_, predictionReport(test::batchOf(3)));
    // The latest window gives up what the result window needs; the pair then fills the work area exactly.
    const int resultWidth = windows_.result->frameGeometry().width();
    EXPECT_EQ(windows_.latest->frameGeometry().width(), 1600 - resultWidth - 8);
    EXPECT_EQ(windows_.latest->pos(), QPoint(0, top));
    EXPECT_EQ(windows_.result->pos(), QPoint(1600 - resultWidth, top));
}

TEST_F(ResultWindowsOpening, LatestWindowNarrowsItselfAndSitsToTheRightOfTheResultWindow) {
    setWorkAreaOverride(QRect(0, 0, 1600, 1040));
    openResultWindow(windows_, &main_, predictionReport(test::batchOf(3)));
    const int top = windows_.result->y();
    openLatest();
    const int resultWidth = windows_.result->frameGeometry().width();
    EXPECT_EQ(windows_.latest->frameGeometry().width(), 1600 - resultWidth - 8);
    EXPECT_EQ(windows_.result->pos(), QPoint(0, top));
    EXPECT_EQ(windows_.latest->pos(), QPoint(resultWidth + 8, top));
}

TEST_F(ResultWindowsOpening, OnANarrowScreenTheResultWindowOverlapsTheLatestOneAt48) {
    setWorkAreaOverride(QRect(0, 0, 1280, 1000));
    openLatest();
    const QPoint latestAt = windows_.latest->pos();
    openResultWindow(windows_, &main_, predictionReport(test::batchOf(3)));
    EXPECT_EQ(windows_.latest->frameGeometry().width(), 720);
    EXPECT_EQ(windows_.latest->pos(), latestAt);
    const QSize result = windows_.result->frameGeometry().size();
    EXPECT_EQ(windows_.result->pos(), QPoint(std::min(1280 - result.width(), latestAt.x() + 48),
                                             std::min(1000 - result.height(), latestAt.y() + 48)));
}

TEST_F(ResultWindowsOpening, EscapeClosesEitherWindowAndEmptiesItsSlot) {
    setWorkAreaOverride(QRect(0, 0, 1920, 1040));
    openResultWindow(windows_, &main_, predictionReport(test::batchOf(1)));
    openLatest();
    for (QWidget* window :
         {static_cast<QWidget*>(windows_.result.data()), static_cast<QWidget*>(windows_.latest.data())}) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &escape);
    }
    test::flushDeletes();
    EXPECT_TRUE(windows_.result.isNull());
    EXPECT_TRUE(windows_.latest.isNull());
    EXPECT_TRUE(main_.findChildren<QDialog*>().isEmpty());
}

TEST_F(ResultWindowsOpening, ClosingTheMainWindowDestroysBothAndClearsTheSlots) {
    setWorkAreaOverride(QRect(0, 0, 1920, 1040));
    auto* main = new QWidget;
    main->show();
    openResultWindow(windows_, main, predictionReport(test::batchOf(1)));
    openLatestResultWindow(windows_, main, draws_, QString());
    delete main;
    EXPECT_TRUE(windows_.result.isNull());
    EXPECT_TRUE(windows_.latest.isNull());
}

} // namespace
} // namespace sorabito
