#include "ShellFixture.h"
#include "app/CAboutDlg.h"
#include "app/CSampleThreadDlg.h"
#include "data/DrawDatabaseFile.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTabWidget>
#include <cstdlib>
#include <gtest/gtest.h>

namespace sorabito {
namespace {

// Set SORABITO_RENDER_DIR to keep the renders as PNG files for a look.
void keep(const QPixmap& pixmap, const char* name) {
    if (const char* dir = std::getenv("SORABITO_RENDER_DIR"))
        pixmap.save(QString::fromUtf8(dir) + QLatin1Char('/') + QString::fromUtf8(name));
}

class ShellRenderTest : public ::testing::Test, protected test::ShellFixture {};

TEST_F(ShellRenderTest, MainWindowPaintsGoldAroundCreamPages) {
    DrawTable real;
    ASSERT_TRUE(readDrawFile(std::string(SORABITO_REAL_DATA_DIR) + "/Loto6data_all.csv", real));
    ASSERT_TRUE(writeDrawFile(file("Loto6data_all.csv"), real));
    CSampleThreadDlg window(folder());
    window.show();
    QImage image = window.grab().toImage();
    keep(window.grab(), "main-window.png");

    QWidget* client = window.tabs()->parentWidget();
    QPoint clientOrigin = client->mapTo(&window, QPoint(0, 0));
    EXPECT_EQ(QColor(image.pixel(clientOrigin + QPoint(2, 2))), QColor(255, 215, 0));
    EXPECT_EQ(QColor(image.pixel(clientOrigin + QPoint(2, client->height() - 3))), QColor(255, 215, 0));
    QWidget* page = window.tabs()->currentWidget();
    // A spot of the predict page that no control covers: below the ticket-count row, left of the buttons.
    QPoint pageSpot = page->mapTo(&window, QPoint(page->width() / 20, page->height() * 250 / 272));
    EXPECT_EQ(QColor(image.pixel(pageSpot)), QColor(255, 248, 230));
}

TEST_F(ShellRenderTest, EmptyMainWindowAndAboutBoxRender) {
    CSampleThreadDlg window(folder());
    window.show();
    QPixmap empty = window.grab();
    keep(empty, "main-window-empty.png");
    EXPECT_EQ(empty.size(), window.size());

    CAboutDlg about;
    about.show();
    QImage image = about.grab().toImage();
    keep(about.grab(), "about.png");
    // Text was drawn where the version line sits.
    QRect line = about.versionText()->geometry();
    QColor background = about.palette().color(QPalette::Window);
    int inked = 0;
    for (int y = line.top(); y <= line.bottom(); ++y)
        for (int x = line.left(); x <= line.right(); ++x)
            inked += QColor(image.pixel(x, y)) != background;
    EXPECT_GT(inked, 50);
}

} // namespace
} // namespace sorabito
