#include "PageFixture.h"
#include "RenderOutput.h"
#include "ShellWidgets.h"
#include "ui/CHistoryPage.h"
#include "ui/ReportList.h"

#include <QLineEdit>
#include <QScreen>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace sorabito {
namespace {

class PageRenderTest : public ::testing::Test, protected test::PageFixture {};

// Each tab of the main window on the real draw history, with two recorded runs in the history (the newest
// selected at the top, as after a recording).
TEST_F(PageRenderTest, EveryPageRendersOnTheRealData) {
    ASSERT_EQ(QGuiApplication::primaryScreen()->logicalDotsPerInch(), 96.0);
    start(0);
    const DrawTable& real = testing::realHistory();
    ASSERT_FALSE(real.empty());
    ASSERT_TRUE(test::seedDrawFile(files().database, real));
    CSampleThreadDlg& w = reopen();
    control<QLineEdit>(ids::kIncludeBox)->setText(QStringLiteral("7, 23"));
    test::roundBoxOf(w)->setText(QStringLiteral("2085")); // a drawn round, so the history shows matches
    click(ids::kAutoPredictButton);
    w.refreshAll();
    click(ids::kStatPredictButton);
    delete resultWindow();
    test::tabsOf(w)->setCurrentIndex(0);
    w.show();

    const char* names[] = {"page-predict.png", "page-stats.png", "page-draws.png", "page-history.png"};
    for (int tab = 0; tab < 4; ++tab) {
        test::tabsOf(w)->setCurrentIndex(tab);
        test::render(w, QString::fromLatin1(names[tab])); // SORABITO_RENDER_DIR keeps it; "-150" at 150 %
        // Something besides the cream page was drawn inside the page: its controls and their texts.
        const QImage image = test::tabsOf(w)->currentWidget()->grab().toImage();
        int cream = 0;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                cream += QColor(image.pixel(x, y)) == QColor(255, 248, 230);
        const int samples = (image.width() / 2) * (image.height() / 2);
        EXPECT_GT(cream, samples / 50) << names[tab] << ": the page background shows";
        EXPECT_LT(cream, samples * 9 / 10) << names[tab] << ": the controls cover part of it";
    }
    EXPECT_EQ(test::historyPageOf(w)->list()->model()->rowCount(), 20);
}

} // namespace
} // namespace sorabito
