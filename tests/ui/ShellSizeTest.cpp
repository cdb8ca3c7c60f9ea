#include "ResultWindowFixtures.h"
#include "ShellFixture.h"
#include "ShellWidgets.h"
#include "platform/gui/DialogUnits.h"
#include "ui/CLatestResultDialog.h"
#include "ui/CSampleThreadDlg.h"
#include "ui/WindowPlacement.h"

#include <QAbstractButton>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace sorabito {
namespace {

// The templates' base units are 6 x 12 pixels at 96 dpi and grow with the logical dpi.
TEST(DialogUnitsTest, TemplateSizesFollowFixedBaseUnitsScaledByDpi) {
    struct Case {
        double dpi;
        QSize mainTemplate;   // 536 x 337
        QSize latestTemplate; // 640 x 362
    } cases[] = {
        {96, {804, 506}, {960, 543}},
        {120, {1005, 632}, {1200, 679}},
        {144, {1206, 758}, {1440, 815}},
    };
    for (const Case& c : cases) {
        const DialogUnits du = DialogUnits::atDpi(c.dpi);
        EXPECT_EQ(du.size(536, 337), c.mainTemplate) << c.dpi;
        EXPECT_EQ(du.size(640, 362), c.latestTemplate) << c.dpi;
    }
    // A template font's face is never measured; only its point size counts.
    const double scale = DialogUnits::logicalDpi() / 96.0;
    for (const char* face : {"MS Shell Dlg", "MS UI Gothic", "Noto Sans CJK JP"}) {
        const DialogUnits du(DialogUnits::templateFont(QString::fromUtf8(face), 9));
        EXPECT_DOUBLE_EQ(du.baseX(), 6 * scale) << face;
        EXPECT_DOUBLE_EQ(du.baseY(), 12 * scale) << face;
    }
}

// IPA P Gothic's line is about 1.0 em, as the fonts the templates were drawn for; Noto Sans CJK (1.45 em) only
// stands in when it is missing.
TEST(DialogUnitsTest, DialogFontIsIpaPGothicWithItsShortLine) {
    if (!QFontDatabase::families().contains(QStringLiteral("IPAPGothic")))
        GTEST_SKIP() << "IPA P Gothic is not installed (fonts-ipafont-gothic)";
    const QFont font = DialogUnits::templateFont(QStringLiteral("MS Shell Dlg"), 9);
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("IPAPGothic"));
    const QFontMetrics metrics(font);
    const double em = 9 * DialogUnits::logicalDpi() / 72;
    EXPECT_LE(metrics.height(), std::ceil(em * 1.1)) << "line height " << metrics.height() << " for em " << em;
}

class ShellSizeTest : public ::testing::Test, protected test::ShellFixture {};

// At 96 dpi the main window's client area is template 102's 804 x 506 give or take the tab control's own
// frame, and every text fits its control.
TEST_F(ShellSizeTest, MainWindowHasItsTemplateSizeAndTextsFit) {
    ASSERT_TRUE(test::seedDrawFile(files().database, test::syntheticDraws(1, 2000)));
    CSampleThreadDlg window(folder());
    window.show();
    const QWidget* client = test::tabsOf(window)->parentWidget();
    const DialogUnits du;
    const QSize expected = du.size(536, 337);
    EXPECT_NEAR(client->width(), expected.width(), expected.width() / 50) << client->width();
    EXPECT_NEAR(client->height(), expected.height(), expected.height() / 50) << client->height();

    // The two status lines fit the 20-unit high status text.
    QLabel* status = test::statusTextOf(window);
    EXPECT_LE(status->sizeHint().height(), status->height());
    EXPECT_LE(status->sizeHint().width(), status->width());
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        if (button->window() != &window || !button->isVisibleTo(&window))
            continue;
        if (test::tabsOf(window)->isAncestorOf(button))
            continue; // the pages' own controls
        EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), button->width() - 8)
            << button->text().toStdString();
        EXPECT_LE(button->fontMetrics().height(), button->height() - 4) << button->text().toStdString();
    }
}

// The window has template 138's size, and the longest texts of a real draw fit the status line and the cells.
TEST_F(ShellSizeTest, LatestResultWindowHasItsTemplateSizeAndTextsFit) {
    QWidget main;
    DrawTable table = {test::drawOf(2085, "2026/03/16", {6, 8, 13, 26, 35, 43}, 14, {1, 3, 276, 12985, 208313},
                                    {600000000, 26889600, 315600, 7000, 1000}, 131403738)};
    auto* window = new CLatestResultDialog(table, QString(), &main);
    EXPECT_EQ(window->size(), DialogUnits().size(640, 362));
    auto* status = window->findChild<QLabel*>(QStringLiteral("statusLine"));
    EXPECT_LE(status->sizeHint().width(), status->width()) << "the status line fits on one line";
    EXPECT_LE(status->fontMetrics().height(), status->height());
    auto* list = window->findChild<QTableWidget*>();
    window->show(); // the columns are fitted to their texts when the list is shown
    const QFontMetrics metrics(list->font());
    for (int column = 0; column < list->columnCount(); ++column) {
        const QString text = list->item(0, column)->text();
        // The view keeps a few pixels of margin on each side of a cell's text.
        EXPECT_LE(metrics.horizontalAdvance(text) + 8, list->columnWidth(column)) << text.toStdString();
    }
}

// A window centred over a main window near the screen's edge still lies wholly in the work area.
TEST(WindowPlacementTest, CentringKeepsTheWindowInsideTheWorkArea) {
    const QRect area(0, 0, 1366, 740);
    setWorkAreaOverride(area);
    struct Case {
        QPoint mainAt;
        QSize size;
    } cases[] = {
        {{900, 500}, {960, 543}}, {{-300, -200}, {960, 543}}, {{100, 100}, {1400, 800}}, {{200, 150}, {600, 300}}};
    for (const Case& c : cases) {
        QWidget main;
        main.setGeometry(QRect(c.mainAt, QSize(804, 528)));
        auto* window = new QWidget(&main, Qt::Window);
        window->resize(c.size);
        centreOn(window, &main);
        const QRect placed(window->pos(), c.size);
        if (c.size.width() <= area.width() && c.size.height() <= area.height()) {
            EXPECT_TRUE(area.contains(placed)) << c.mainAt.x() << "," << c.mainAt.y();
        } else {
            EXPECT_EQ(placed.topLeft(), area.topLeft()) << "too large: the title bar stays on the screen";
        }
        if (c.mainAt == QPoint(200, 150)) {
            // Room enough: exactly centred over the main window.
            EXPECT_EQ(placed.center().x(), QRect(c.mainAt, QSize(804, 528)).center().x());
        }
    }
    setWorkAreaOverride(QRect());
}

// Qt's own texts come from its Japanese translation.
TEST(QtTranslationTest, StandardTextsReadInJapanese) {
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QStringLiteral("はい(&Y)"));
    EXPECT_EQ(box.button(QMessageBox::No)->text(), QStringLiteral("いいえ(&N)"));
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("キャンセル"));

    QLineEdit edit(QStringLiteral("123"));
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList items;
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            items << action->text().section(QLatin1Char('\t'), 0, 0);
    EXPECT_TRUE(items.contains(QStringLiteral("元に戻す(&U)"))) << items.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(items.contains(QStringLiteral("すべてを選択"))) << items.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(QCoreApplication::translate("QScrollBar", "Scroll here"), QStringLiteral("ここにスクロール"));
}

} // namespace
} // namespace sorabito
