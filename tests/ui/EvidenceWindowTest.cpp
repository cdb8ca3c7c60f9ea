#include "EvidenceFixture.h"
#include "RenderOutput.h"
#include "ShellFixture.h"
#include "base/IniFile.h"
#include "data/DrawDatabaseFile.h"
#include "support/DrawTables.h"
#include "ui/CEvidenceDialog.h"
#include "ui/CSampleThreadDlg.h"
#include "ui/WindowPlacement.h"

#include <QAction>
#include <QChartView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace sorabito {
namespace {

using test::cell;
using test::child;
using test::evidenceAction;
using testing::randomDrawTable;
using testing::recordedEntry;

// The back-test window as a window: its size kept on the screen and remembered, and its render.
using EvidenceWindowTest = test::EvidenceFixture;

TEST_F(EvidenceWindowTest, SizeAndMaximisedStateAreRememberedAndKeptOnTheScreen) {
    const QRect area(0, 0, 1366, 728);
    setWorkAreaOverride(area);
    {
        CEvidenceDialog dialog(randomDrawTable(120, 4), {}, {}, settingsFile());
        EXPECT_LE(dialog.width(), area.width());
        EXPECT_LE(dialog.height() + 40, area.height());
        EXPECT_GE(dialog.width(), dialog.minimumWidth());
        dialog.show();
        dialog.resize(1040, 660);
        dialog.close();
    }
    {
        CEvidenceDialog dialog(randomDrawTable(120, 4), {}, {}, settingsFile());
        EXPECT_EQ(dialog.size(), QSize(1040, 660));
        dialog.show();
        dialog.showMaximized();
        dialog.close();
    }
    EXPECT_EQ(readIniInt(settingsFile(), "Evidence", "Maximized", 0), 1);
    EXPECT_EQ(readIniInt(settingsFile(), "Evidence", "Width", 0), 1040);
    // A remembered size larger than the screen is cut to it.
    writeIniString(settingsFile(), "Evidence", "Width", "5000");
    writeIniString(settingsFile(), "Evidence", "Height", "5000");
    writeIniString(settingsFile(), "Evidence", "Maximized", "0");
    CEvidenceDialog large(randomDrawTable(120, 4), {}, {}, settingsFile());
    EXPECT_LE(large.width(), area.width());
    EXPECT_LE(large.height() + 40, area.height());
    setWorkAreaOverride(QRect());
}

// Every way of closing the window remembers its size: the title bar's close button, Esc (which skips the close
// event), and accept or reject from code.
TEST_F(EvidenceWindowTest, EveryWayOfClosingRemembersTheSize) {
    setWorkAreaOverride(QRect(0, 0, 1366, 728));
    struct Way {
        const char* name;
        std::function<void(CEvidenceDialog&)> close;
    };
    const Way ways[] = {
        {"close button", [](CEvidenceDialog& d) { d.close(); }},
        {"Esc", [](CEvidenceDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"reject", [](CEvidenceDialog& d) { d.reject(); }},
        {"accept", [](CEvidenceDialog& d) { d.accept(); }},
    };
    int width = 1030;
    for (const Way& way : ways) {
        width += 10; // a size no earlier way left behind
        CEvidenceDialog dialog(randomDrawTable(120, 4), {}, {}, settingsFile());
        dialog.show();
        dialog.resize(width, 660);
        way.close(dialog);
        EXPECT_FALSE(dialog.isVisible()) << way.name;
        EXPECT_EQ(readIniInt(settingsFile(), "Evidence", "Width", 0), width) << way.name;
        EXPECT_EQ(readIniInt(settingsFile(), "Evidence", "Height", 0), 660) << way.name;
    }
    setWorkAreaOverride(QRect());
}

// Quitting the program with the window open (the main window closes) remembers the window as its own close does,
// and stops a run that is still going.
TEST_F(EvidenceWindowTest, QuittingWithTheWindowOpenRemembersItsSize) {
    setWorkAreaOverride(QRect(0, 0, 1366, 728));
    test::ShellFixture shell;
    ASSERT_TRUE(test::seedDrawFile(shell.files().database, test::syntheticDraws(1, 400)));
    const auto quitWith = [&](const std::function<void(CEvidenceDialog&)>& arrange) {
        CSampleThreadDlg window(shell.folder());
        window.show();
        QAction* open = evidenceAction(window);
        EXPECT_NE(open, nullptr);
        if (open)
            open->trigger();
        QPointer<CEvidenceDialog> dialog = window.findChild<CEvidenceDialog*>();
        EXPECT_FALSE(dialog.isNull());
        if (dialog)
            arrange(*dialog);
        window.close(); // as the title bar's close button does: the program's last window goes
        EXPECT_FALSE(window.isVisible());
        EXPECT_TRUE(dialog.isNull() || !dialog->running());
        return window.settingsFile();
    };
    const std::string settings = quitWith([](CEvidenceDialog& dialog) {
        dialog.resize(1050, 670);
        child<QSpinBox>(dialog, "roundsBox")->setValue(300);
        child<QSpinBox>(dialog, "ticketsBox")->setValue(20);
        QTest::mouseClick(child<QPushButton>(dialog, "startButton"), Qt::LeftButton);
        EXPECT_TRUE(dialog.running());
    });
    EXPECT_EQ(readIniInt(settings, "Evidence", "Width", 0), 1050);
    EXPECT_EQ(readIniInt(settings, "Evidence", "Height", 0), 670);
    EXPECT_EQ(readIniInt(settings, "Evidence", "Maximized", -1), 0);

    quitWith([](CEvidenceDialog& dialog) {
        EXPECT_EQ(dialog.size(), QSize(1050, 670));
        dialog.showMaximized();
    });
    EXPECT_EQ(readIniInt(settings, "Evidence", "Maximized", 0), 1);
    EXPECT_EQ(readIniInt(settings, "Evidence", "Width", 0), 1050) << "the normal size stays remembered";
    setWorkAreaOverride(QRect());
}

TEST_F(EvidenceWindowTest, RendersTheRealHistoryOfDraws) {
    const ReadResult<DrawTable> recordsRead = readDrawFile(std::string(SORABITO_REAL_DATA_DIR) + "/Loto6data_all.csv");
    ASSERT_TRUE(recordsRead);
    const DrawTable& records = *recordsRead;
    DrawTable table;
    mergeDraws(table, records);
    HistoryList history;
    for (int i = 0; i < 60; ++i)
        history.push_back(recordedEntry(2040 + i / 5, i % 3 == 0 ? "A" : (i % 3 == 1 ? "P" : "S"),
                                        {1 + i % 7, 9 + i % 5, 15 + i % 6, 22 + i % 4, 30 + i % 3, 38 + i % 5}));
    // At its default size on the common screen of this scale (QT_SCALE_FACTOR=1.5 renders it at 150 %).
    setWorkAreaOverride(test::commonWorkArea());
    CEvidenceDialog dialog(table, history, {}, settingsFile());
    dialog.show();
    setUp(dialog, 300, 5, QStringLiteral("2086"));
    auto* start = child<QPushButton>(dialog, "startButton");
    QTest::mouseClick(start, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(start->isEnabled(), 120000);
    ASSERT_EQ(child<QTableWidget>(dialog, "methodTable")->rowCount(), 4);
    EXPECT_EQ(cell(child<QTableWidget>(dialog, "methodTable"), 3, 1), QStringLiteral("1,500"));
    // Each method's tickets valued by the popularity model, the random control's beside them.
    for (int row = 0; row < 4; ++row) {
        // "97.0円 (94.8〜99.1)": the mean and its interval over rounds around it.
        const QString payout = cell(child<QTableWidget>(dialog, "methodTable"), row, 15);
        const qsizetype yen = payout.indexOf(QStringLiteral("円 ("));
        ASSERT_GT(yen, 0) << payout.toStdString();
        const double mean = payout.left(yen).toDouble();
        const QStringList bounds = payout.mid(yen + 3).chopped(1).split(QStringLiteral("〜"));
        ASSERT_EQ(bounds.size(), 2) << payout.toStdString();
        EXPECT_GT(mean, 20.0) << row;
        EXPECT_LT(mean, 200.0) << row;
        EXPECT_LT(bounds[0].toDouble(), mean) << row;
        EXPECT_GT(bounds[1].toDouble(), mean) << row;
    }
    QTest::qWait(100); // the layout takes in the filled table and the verdict lines
    test::render(dialog, QStringLiteral("evidence.png"));
    // At the default size the verdicts read whole, without scrolling.
    auto* verdicts = child<QPlainTextEdit>(dialog, "verdicts");
    EXPECT_EQ(verdicts->verticalScrollBar()->maximum(), 0) << verdicts->toPlainText().toStdString();
    test::expectChartTextsWhole(child<QChartView>(dialog, "returnChart"), "return chart");
    test::expectChartTextsWhole(child<QChartView>(dialog, "matchesChart"), "matches chart");
    const QImage image = child<QChartView>(dialog, "returnChart")->grab().toImage();
    int coloured = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            coloured += QColor(image.pixel(x, y)).saturation() > 120;
    EXPECT_GT(coloured, 100); // the method lines were drawn

    // The least size fits the screen and keeps every part whole: the control labels on one line, the rows of the
    // tab within it, the charts' texts uncut.
    EXPECT_LE(dialog.minimumWidth(), test::commonWorkArea().width());
    EXPECT_LE(dialog.minimumHeight() + 40, test::commonWorkArea().height());
    dialog.resize(dialog.minimumSize());
    QTest::qWait(100);
    test::render(dialog, QStringLiteral("evidence-min.png"));
    QWidget* page = child<QTabWidget>(dialog, "evidenceTabs")->currentWidget();
    EXPECT_LE(page->minimumSizeHint().height(), page->height());
    for (QLabel* label : page->findChildren<QLabel*>()) {
        if (label->wordWrap() || label->text().isEmpty())
            continue;
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
        EXPECT_LT(label->height(), 2 * label->fontMetrics().lineSpacing()) << label->text().toStdString();
    }
    for (const char* name : {"returnChart", "matchesChart"}) {
        auto* view = child<QChartView>(dialog, name);
        EXPECT_GE(view->height(), view->minimumHeight()) << name;
        test::expectChartTextsWhole(view, name);
    }

    dialog.resize(test::commonWorkArea().size() - QSize(0, 40));
    child<QTabWidget>(dialog, "evidenceTabs")->setCurrentIndex(1);
    QTest::qWait(50);
    test::render(dialog, QStringLiteral("evidence-history.png"));
    child<QTabWidget>(dialog, "evidenceTabs")->setCurrentIndex(2);
    QTest::qWait(50);
    EXPECT_TRUE(child<QPlainTextEdit>(dialog, "explanations")->toPlainText().contains(QStringLiteral("たたみ込")));
    test::render(dialog, QStringLiteral("evidence-explanations.png"));
    setWorkAreaOverride(QRect());
}

} // namespace
} // namespace sorabito
