#include "RenderOutput.h"
#include "ShellFixture.h"
#include "ShellWidgets.h"
#include "data/DrawDatabaseFile.h"
#include "platform/gui/DesktopServices.h"
#include "ui/CAboutDlg.h"
#include "ui/CSampleThreadDlg.h"

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QTabWidget>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

namespace sorabito {
namespace {

class ShellRenderTest : public ::testing::Test, protected test::ShellFixture {};

TEST_F(ShellRenderTest, MainWindowPaintsGoldAroundCreamPages) {
    const DrawTable& real = testing::realHistory();
    ASSERT_FALSE(real.empty());
    ASSERT_TRUE(test::seedDrawFile(files().database, real));
    CSampleThreadDlg window(folder());
    window.show();
    const QImage image = test::render(window, QStringLiteral("main-window.png"));

    QWidget* client = test::tabsOf(window)->parentWidget();
    QPoint clientOrigin = client->mapTo(&window, QPoint(0, 0));
    EXPECT_EQ(test::colourAt(image, clientOrigin + QPoint(2, 2)), QColor(255, 215, 0));
    EXPECT_EQ(test::colourAt(image, clientOrigin + QPoint(2, client->height() - 3)), QColor(255, 215, 0));
    QWidget* page = test::tabsOf(window)->currentWidget();
    // A spot of the predict page that no control covers: below the ticket-count row, left of the buttons.
    QPoint pageSpot = page->mapTo(&window, QPoint(page->width() / 20, page->height() * 250 / 272));
    EXPECT_EQ(test::colourAt(image, pageSpot), QColor(255, 248, 230));
}

TEST_F(ShellRenderTest, EmptyMainWindowAndAboutBoxRender) {
    CSampleThreadDlg window(folder());
    window.show();
    const QImage empty = test::render(window, QStringLiteral("main-window-empty.png"));
    EXPECT_EQ(test::logicalSize(empty), window.size());

    CAboutDlg about;
    about.show();
    const QImage image = test::render(about, QStringLiteral("about.png"));
    // Text was drawn where the version line sits.
    QRect line = about.versionText()->geometry();
    QColor background = about.palette().color(QPalette::Window);
    int inked = 0;
    for (int y = line.top(); y <= line.bottom(); ++y)
        for (int x = line.left(); x <= line.right(); ++x)
            inked += test::colourAt(image, x, y) != background;
    EXPECT_GT(inked, 50);
}

// A question box as the program shows one: caption, question icon, Japanese buttons.
TEST_F(ShellRenderTest, MessageBoxRendersInJapanese) {
    CSampleThreadDlg window(folder());
    std::unique_ptr<QMessageBox> box(createMessageBox(&window, QStringLiteral("取り込みを始めますか?"),
                                                      QStringLiteral("データ取り込み"), MessageIcon::Question,
                                                      MessageButtons::YesNo));
    box->show();
    const QImage image = test::render(*box, QStringLiteral("message-box.png"));
    EXPECT_EQ(test::logicalSize(image), box->size());
    for (QAbstractButton* button : box->buttons())
        EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), button->width());
}

} // namespace
} // namespace sorabito
