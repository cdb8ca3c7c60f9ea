#include "ResultWindowFixtures.h"
#include "ShellFixture.h"
#include "ShellWidgets.h"
#include "ui/CEvidenceDialog.h"
#include "ui/CLatestResultDialog.h"
#include "ui/CPredictionResultDialog.h"
#include "ui/CSampleThreadDlg.h"
#include "service/PredictionReport.h"
#include "ui/ResultWindowSlots.h"

#include <QAction>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace sorabito {
namespace {

// Without a window manager (Xvfb) windows have no frame; a title bar of this height is allowed for.
constexpr int kTitleBarAllowance = 40;

// Run by tests/ui/run-on-xvfb.sh on an X server of a common screen size; on the offscreen platform the screen
// is whatever Qt makes up, so there is nothing to check.
class ScreenFit : public ::testing::Test, protected test::ShellFixture {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs a real X display (tests/ui/run-on-xvfb.sh)";
    }

    // The window lies inside the screen's available area with room for a title bar, and every button in it
    // is shown wholly on the screen.
    static void expectOnScreen(QWidget* window, const char* what) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window)) << what;
        const QRect area = window->screen()->availableGeometry();
        const QRect frame = window->frameGeometry();
        const int titleBar = frame.height() == window->height() ? kTitleBarAllowance : 0;
        const QRect withTitle = frame.adjusted(0, 0, 0, titleBar);
        EXPECT_TRUE(area.contains(withTitle))
            << what << ": window " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height()
            << " (+" << titleBar << " title) on " << area.width() << "x" << area.height();
        int buttons = 0;
        for (QPushButton* button : window->findChildren<QPushButton*>()) {
            if (!button->isVisible() || button->window() != window)
                continue;
            ++buttons;
            const QRect global(button->mapToGlobal(QPoint(0, 0)), button->size());
            EXPECT_TRUE(area.contains(global.translated(0, titleBar)))
                << what << ": button " << button->text().toStdString() << " at " << global.x() << "," << global.y();
        }
        EXPECT_GT(buttons, 0) << what;
    }
};

TEST_F(ScreenFit, EveryWindowLiesOnTheScreenWithItsButtons) {
    const QSize screen = QGuiApplication::primaryScreen()->size();
    std::printf("screen %dx%d, device pixel ratio %.2f\n", screen.width(), screen.height(),
                QGuiApplication::primaryScreen()->devicePixelRatio());
    ASSERT_TRUE(test::seedDrawFile(files().database, test::syntheticDraws(1, 2085)));
    CSampleThreadDlg window(folder());
    window.show();
    expectOnScreen(&window, "main window");

    window.openLatestResult();
    expectOnScreen(test::latestResultOf(window), "latest-result window");
    delete test::latestResultOf(window);

    // A result window of 20 tickets without values, opened on the main window as a run opens it.
    ResultWindowSlots opened;
    openResultWindow(opened, &window, predictionReport(test::batchOf(20)));
    ASSERT_TRUE(opened.result);
    expectOnScreen(opened.result, "20-ticket result window");
    EXPECT_TRUE(opened.result->scrolls() ||
                opened.result->height() + kTitleBarAllowance <= window.screen()->availableGeometry().height());

    for (QAction* action : window.findChildren<QAction*>())
        if (action->text() == QStringLiteral("予想方法の検証(&E)..."))
            action->trigger();
    auto* evidence = window.findChild<CEvidenceDialog*>();
    ASSERT_NE(evidence, nullptr);
    expectOnScreen(evidence, "back-test window");
    // Its tables and charts keep a usable size inside that room.
    EXPECT_GE(evidence->findChild<QWidget*>(QStringLiteral("returnChart"))->height(), 100);
}

} // namespace
} // namespace sorabito
