#include "EvidenceFixture.h"
#include "PageFixture.h"
#include "RenderOutput.h"
#include "ShellWidgets.h"
#include "ui/CDrawsPage.h"
#include "ui/CEvidenceDialog.h"
#include "ui/CHistoryPage.h"
#include "ui/CLatestResultDialog.h"
#include "ui/CStatsPage.h"
#include "ui/ColumnFit.h"
#include "ui/ReportList.h"
#include "ui/WindowPlacement.h"

#include <QAction>
#include <QApplication>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>
#include <numeric>

namespace sorabito {
namespace {

// The widest text of one column and the room its cells give it.
struct ColumnRoom {
    QString title;
    QString widest;
    qreal needed = 0;
    int room = 0;
    int width = 0;          // the column's
    bool tallEnough = true; // a header's lines all show
};

// Each shown column's widest cell text and the room a cell leaves for text: the column less its grid line, less
// the style's text margin on either side (past that the view cuts the text with "…").
std::vector<ColumnRoom> cellRooms(const QTableView* list) {
    const QFontMetricsF metrics(list->font());
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    const int grid = list->showGrid() ? 1 : 0;
    const QAbstractItemModel* model = list->model();
    std::vector<ColumnRoom> rooms;
    for (int c = 0; c < model->columnCount(); ++c) {
        if (list->isColumnHidden(c))
            continue;
        ColumnRoom fit{model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(),
                       {},
                       0,
                       list->columnWidth(c) - grid - 2 * margin,
                       list->columnWidth(c)};
        for (int r = 0; r < model->rowCount(); ++r) {
            const QString text = model->index(r, c).data().toString();
            const qreal width = metrics.horizontalAdvance(text);
            if (width > fit.needed) {
                fit.needed = width;
                fit.widest = text;
            }
        }
        rooms.push_back(fit);
    }
    return rooms;
}

// The same for the header texts: a header section keeps the style's header margin on either side. A title on
// several lines needs its widest line, and the header must be as high as its lines.
std::vector<ColumnRoom> headerRooms(const QTableView* list) {
    const QHeaderView* header = list->horizontalHeader();
    const QFontMetricsF metrics(header->font());
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    std::vector<ColumnRoom> rooms;
    for (int c = 0; c < list->model()->columnCount(); ++c) {
        const QString title = list->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        if (list->isColumnHidden(c))
            continue;
        const QStringList lines = title.split(QLatin1Char('\n'));
        ColumnRoom fit{title, title, 0, header->sectionSize(c) - 2 * margin, header->sectionSize(c)};
        for (const QString& line : lines)
            fit.needed = std::max(fit.needed, metrics.horizontalAdvance(line));
        fit.tallEnough = metrics.lineSpacing() * lines.size() <= header->height();
        rooms.push_back(fit);
    }
    return rooms;
}

std::vector<ColumnRoom> overflowing(std::vector<ColumnRoom> rooms) {
    std::erase_if(rooms, [](const ColumnRoom& c) { return c.needed <= c.room && c.tallEnough; });
    return rooms;
}

// Whether every shown column, each as wide as its texts need, fits beside the others in the list's viewport.
bool columnsCanFit(const QTableView* list) {
    const std::vector<ColumnRoom> cells = cellRooms(list);
    const std::vector<ColumnRoom> headers = headerRooms(list);
    int total = 0;
    for (size_t c = 0; c < cells.size(); ++c) // the texts plus what the column keeps beside them
        total += static_cast<int>(std::ceil(std::max(cells[c].needed + (cells[c].width - cells[c].room),
                                                     headers[c].needed + (headers[c].width - headers[c].room))));
    return total <= list->viewport()->width();
}

std::string describe(const std::vector<ColumnRoom>& columns) {
    std::string text;
    for (const ColumnRoom& c : columns)
        text += QStringLiteral("  %1: \"%2\" needs %3 px, the cell leaves %4 px\n")
                    .arg(c.title, c.widest)
                    .arg(c.needed, 0, 'f', 1)
                    .arg(c.room)
                    .toStdString();
    return text;
}

class PageListFitTest : public ::testing::Test, protected test::PageFixture {
protected:
    static HistoryEntry entry(const char* dateTime, int round, const char* mode, int no, std::array<int, 6> numbers) {
        HistoryEntry e;
        e.groupId =
            std::string("20250301") + std::string(dateTime).substr(11, 2) + std::string(dateTime).substr(14, 2) + "00";
        e.dateTime = dateTime;
        e.round = round;
        e.mode = mode;
        e.hotCold = e.oddEven = e.highLow = e.sum = e.tail = 50;
        e.hotWindow = 10;
        e.no = no;
        std::copy(numbers.begin(), numbers.end(), e.numbers.begin());
        return e;
    }
};

std::vector<int> columnWidths(const QTableView* list) {
    std::vector<int> widths;
    for (int c = 0; c < list->model()->columnCount(); ++c)
        widths.push_back(list->columnWidth(c));
    return widths;
}

// Every cell and header of the list shows whole; the message names what does not. When the texts leave room for
// every column in the list's width, the list shows no sideways scroll bar either.
void expectWhole(const char* name, const QTableView* list) {
    ASSERT_GT(list->model()->rowCount(), 0) << name;
    const std::vector<ColumnRoom> cells = overflowing(cellRooms(list));
    EXPECT_TRUE(cells.empty()) << name << ":\n" << describe(cells);
    const std::vector<ColumnRoom> headers = overflowing(headerRooms(list));
    EXPECT_TRUE(headers.empty()) << name << " headers:\n" << describe(headers);
    // Checked before any event is handled: a bar that goes away only later still shows in the first frame.
    const bool barShown = list->horizontalScrollBar()->isVisible();
    QCoreApplication::processEvents();
    if (!columnsCanFit(list))
        return; // the list scrolls sideways, as it must
    const std::vector<int> widths = columnWidths(list);
    EXPECT_LE(std::accumulate(widths.begin(), widths.end(), 0), list->viewport()->width()) << name;
    EXPECT_FALSE(barShown) << name << ": a sideways scroll bar when the list was shown";
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible()) << name << ": a sideways scroll bar";
}

// On the real draw history and a history of every kind of run, drawn and not, every cell and header of every
// list shows whole: the pages' lists, the latest-result list (also while a result window narrows it) and the
// back-test window's tables. ctest runs this at 100 % and at 150 % (QT_SCALE_FACTOR=1.5).
TEST_F(PageListFitTest, EveryCellOfTheRealDataShowsWhole) {
    ASSERT_EQ(QGuiApplication::primaryScreen()->logicalDotsPerInch(), 96.0);
    start(0);
    const DrawTable& real = testing::realHistory();
    ASSERT_FALSE(real.empty());
    ASSERT_TRUE(test::seedDrawFile(files().database, real));
    // Round 2085 paid a first prize and has a bonus; 2086 is not drawn yet. Each mode name appears once.
    const HistoryList history = {entry("2025/03/01 12:34", 2085, "P", 1, {6, 8, 13, 26, 35, 43}),
                                 entry("2025/03/01 12:34", 2085, "P", 10, {1, 8, 14, 20, 38, 40}),
                                 entry("2025/03/08 18:58", 2085, "A", 2, {6, 8, 13, 26, 35, 14}),
                                 entry("2025/11/28 20:40", 2086, "S", 20, {2, 9, 18, 27, 33, 41}),
                                 entry("2025/12/30 23:59", 2084, "W", 3, {8, 17, 18, 19, 30, 11}),
                                 entry("2025/12/31 08:15", 2086, "V", 5, {1, 34, 40, 41, 42, 43})};
    ASSERT_TRUE(test::seedHistoryFile(files().history, history));
    CSampleThreadDlg& w = reopen();
    w.show();
    ASSERT_EQ(test::drawsPageOf(w)->drawList()->model()->rowCount(), static_cast<int>(real.size()));
    ASSERT_EQ(test::historyPageOf(w)->list()->model()->rowCount(), static_cast<int>(history.size()));

    const struct {
        const char* name;
        int tab;
        const ReportList* list;
    } pageLists[] = {
        {"overdue list", 1, test::statsPageOf(w)->overdueList()},
        {"pair list", 1, test::statsPageOf(w)->pairList()},
        {"zone list", 1, test::statsPageOf(w)->zoneList()},
        {"draw list", 2, test::drawsPageOf(w)->drawList()},
        {"frequency list", 2, test::drawsPageOf(w)->frequencyList()},
        {"history list", 3, test::historyPageOf(w)->list()},
    };
    for (const auto& page : pageLists) {
        test::tabsOf(w)->setCurrentIndex(page.tab); // as a user opens the page
        expectWhole(page.name, page.list);
    }
    // A run recorded while the history page is hidden refills its list there.
    test::tabsOf(w)->setCurrentIndex(0);
    click(ids::kPredictButton);
    delete resultWindow();
    test::tabsOf(w)->setCurrentIndex(3);
    expectWhole("history list after a recording", test::historyPageOf(w)->list());

    // The latest-result list, on its own and narrowed beside a result window; it gets its widths back when
    // the result window closes.
    test::tabsOf(w)->setCurrentIndex(0);
    click(ids::kLatestResultButton);
    CLatestResultDialog* latest = test::latestResultOf(w);
    ASSERT_NE(latest, nullptr);
    auto* recent = latest->findChild<QTableWidget*>(QStringLiteral("recentList"));
    expectWhole("latest-result list", recent);
    const int fullWidth = latest->width();
    const std::vector<int> fullColumns = columnWidths(recent);
    click(ids::kPredictButton);
    ASSERT_NE(resultWindow(), nullptr);
    ASSERT_LT(latest->width(), fullWidth) << "the work area leaves no room for both windows";
    expectWhole("narrowed latest-result list", recent);
    resultWindow()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(resultWindow(), nullptr);
    EXPECT_EQ(latest->width(), fullWidth);
    EXPECT_EQ(columnWidths(recent), fullColumns);

    // The back-test window at its default size on the common screen of this scale: the methods' table after the
    // default run shows every column whole without a sideways scroll bar, and the charts' legends and labels
    // whole; then the recorded predictions' table.
    setWorkAreaOverride(test::commonWorkArea());
    QAction* verify = nullptr;
    for (QAction* action : w.findChildren<QAction*>())
        if (action->text().startsWith(QStringLiteral("予想方法の検証")))
            verify = action;
    ASSERT_NE(verify, nullptr);
    verify->trigger();
    auto* evidence = w.findChild<CEvidenceDialog*>();
    ASSERT_NE(evidence, nullptr);
    QTest::keyClicks(evidence->findChild<QLineEdit*>(QStringLiteral("seedBox")), QStringLiteral("2086"));
    auto* start = evidence->findChild<QPushButton*>(QStringLiteral("startButton"));
    auto* methods = evidence->findChild<QTableWidget*>(QStringLiteral("methodTable"));
    QTest::mouseClick(start, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(start->isEnabled() && methods->rowCount() == 4, 120000);
    QTest::qWait(50); // the columns are measured once the rows are in
    expectWhole("back-test methods", methods);
    EXPECT_FALSE(methods->horizontalScrollBar()->isVisible()) << "the table scrolls sideways";
    int columns = 0;
    for (int c = 0; c < methods->columnCount(); ++c)
        columns += methods->columnWidth(c);
    EXPECT_LE(columns, methods->viewport()->width());
    test::expectChartTextsWhole(evidence->findChild<QChartView*>(QStringLiteral("returnChart")), "return chart");
    test::expectChartTextsWhole(evidence->findChild<QChartView*>(QStringLiteral("matchesChart")), "matches chart");
    auto* tabs = evidence->findChild<QTabWidget*>(QStringLiteral("evidenceTabs"));
    tabs->setCurrentIndex(1);
    expectWhole("recorded predictions", evidence->findChild<QTableWidget*>(QStringLiteral("historyTable")));
    evidence->close();
    setWorkAreaOverride(QRect());
}

// A cell cut short (here by a column made too narrow by hand) shows its whole text when hovered; a cell that
// fits shows no tip.
TEST_F(PageListFitTest, HoveringACutCellShowsItWhole) {
    CSampleThreadDlg& w = start(20);
    w.show();
    test::tabsOf(w)->setCurrentIndex(2);
    ReportList* draws = test::drawsPageOf(w)->drawList();
    const auto hover = [&](int column) {
        const QModelIndex index = draws->model()->index(0, column);
        const QPoint at = draws->visualRect(index).center();
        QHelpEvent help(QEvent::ToolTip, at, draws->viewport()->mapToGlobal(at));
        QApplication::sendEvent(draws->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_FALSE(draws->isCellCut(draws->model()->index(0, 1)));
    EXPECT_TRUE(hover(1).isEmpty());
    draws->setColumnWidth(1, 20);
    EXPECT_TRUE(draws->isCellCut(draws->model()->index(0, 1)));
    EXPECT_EQ(hover(1), draws->model()->index(0, 1).data().toString());
}

// Each column gets at least its texts' width; the room beyond is shared by the proportions, so a column whose
// texts need more than its share takes only that and the others share the rest; when the texts need more than
// the room, every column keeps its texts' width (the list scrolls sideways).
TEST(ColumnFitShare, TextsFirstThenProportions) {
    const struct {
        const char* name;
        std::vector<int> needed, proportions;
        int room;
        std::vector<int> widths;
    } cases[] = {
        {"all within their shares", {10, 10, 10}, {50, 30, 20}, 100, {50, 30, 20}},
        {"one needs more than its share", {10, 60, 10}, {50, 30, 20}, 100, {28, 60, 12}},
        {"the one left grows past its need", {45, 45, 5}, {40, 40, 20}, 100, {45, 45, 10}},
        {"texts need more than the room", {60, 60}, {50, 50}, 100, {60, 60}},
        {"exactly the room", {40, 60}, {90, 10}, 100, {40, 60}},
        {"a column without a share keeps its need", {30, 10, 10}, {0, 1, 1}, 100, {30, 35, 35}},
        {"integer division leaves pixels to the last sharing column", {1, 1, 1}, {1, 1, 1}, 100, {33, 33, 34}},
    };
    for (const auto& c : cases) {
        const std::vector<int> widths = ColumnFit::share(c.needed, c.proportions, c.room);
        EXPECT_EQ(widths, c.widths) << c.name;
        if (std::accumulate(c.needed.begin(), c.needed.end(), 0) <= c.room) {
            EXPECT_EQ(std::accumulate(widths.begin(), widths.end(), 0), c.room) << c.name;
        }
    }
}

} // namespace
} // namespace sorabito
