#include "PageFixture.h"
#include "ShellWidgets.h"
#include "ui/CDrawsPage.h"
#include "ui/CHistoryPage.h"
#include "ui/CStatsPage.h"
#include "ui/ReportList.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QHelpEvent>
#include <QScreen>
#include <QStyle>
#include <QToolTip>
#include <gtest/gtest.h>

namespace sorabito {
namespace {

// The widest text of one column and the room its cells give it.
struct ColumnFit {
    QString title;
    QString widest;
    qreal needed = 0;
    int room = 0;
};

// Every column of a list whose widest cell text is wider than the room a cell leaves for text: the column less
// its grid line, less the style's text margin on either side (past that the view cuts the text with "…").
std::vector<ColumnFit> overflowingColumns(const ReportList* list) {
    const QFontMetricsF metrics(list->font());
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    const int grid = list->showGrid() ? 1 : 0;
    const QAbstractItemModel* model = list->model();
    std::vector<ColumnFit> overflowing;
    for (int c = 0; c < model->columnCount(); ++c) {
        if (list->isColumnHidden(c))
            continue;
        ColumnFit fit{model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(),
                      {},
                      0,
                      list->columnWidth(c) - grid - 2 * margin};
        for (int r = 0; r < model->rowCount(); ++r) {
            const QString text = model->index(r, c).data().toString();
            const qreal width = metrics.horizontalAdvance(text);
            if (width > fit.needed) {
                fit.needed = width;
                fit.widest = text;
            }
        }
        if (fit.needed > fit.room)
            overflowing.push_back(fit);
    }
    return overflowing;
}

// The same for the header texts: a header section keeps the style's header margin on either side.
std::vector<ColumnFit> overflowingHeaders(const ReportList* list) {
    const QHeaderView* header = list->horizontalHeader();
    const QFontMetricsF metrics(header->font());
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    std::vector<ColumnFit> overflowing;
    for (int c = 0; c < list->model()->columnCount(); ++c) {
        const QString title = list->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        const ColumnFit fit{title, title, metrics.horizontalAdvance(title), header->sectionSize(c) - 2 * margin};
        if (!list->isColumnHidden(c) && fit.needed > fit.room)
            overflowing.push_back(fit);
    }
    return overflowing;
}

std::string describe(const std::vector<ColumnFit>& columns) {
    std::string text;
    for (const ColumnFit& c : columns)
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

// On the real draw history and a history of every kind of run, drawn and not, no cell or header of the pages'
// lists is cut short, except in the columns listed as too narrow: their texts are wider than their share of the
// list even at the list's smaller font. The list of those is exact, so a column that starts to fit shows too.
TEST_F(PageListFitTest, EveryCellOfTheRealDataFitsItsColumn) {
    ASSERT_EQ(QGuiApplication::primaryScreen()->logicalDotsPerInch(), 96.0);
    if (!QFontDatabase::families().contains(QStringLiteral("IPAPGothic")))
        GTEST_SKIP() << "the widths below are those of IPA P Gothic (fonts-ipafont-gothic)";
    start(0);
    DrawTable real;
    ASSERT_TRUE(readDrawFile(std::string(SORABITO_REAL_DATA_DIR) + "/Loto6data_all.csv", real));
    ASSERT_TRUE(writeDrawFile(file("Loto6data_all.csv"), real));
    // Round 2085 paid a first prize and has a bonus; 2086 is not drawn yet. Each mode name appears once.
    const HistoryList history = {entry("2025/03/01 12:34", 2085, "P", 1, {6, 8, 13, 26, 35, 43}),
                                 entry("2025/03/01 12:34", 2085, "P", 10, {1, 8, 14, 20, 38, 40}),
                                 entry("2025/03/08 18:58", 2085, "A", 2, {6, 8, 13, 26, 35, 14}),
                                 entry("2025/11/28 20:40", 2086, "S", 20, {2, 9, 18, 27, 33, 41}),
                                 entry("2025/12/30 23:59", 2084, "W", 3, {8, 17, 18, 19, 30, 11})};
    ASSERT_TRUE(saveHistory(file("SorabitoL6_history.csv"), history));
    CSampleThreadDlg& w = reopen();
    w.show();
    ASSERT_EQ(test::drawsPageOf(w)->drawList()->model()->rowCount(), static_cast<int>(real.size()));
    ASSERT_EQ(test::historyPageOf(w)->list()->model()->rowCount(), static_cast<int>(history.size()));

    struct Case {
        const char* name;
        const ReportList* list;
        QStringList tooNarrow; // titles of the columns whose texts cannot fit
    } cases[] = {
        {"overdue list", test::statsPageOf(w)->overdueList(), {"評価"}}, // "★ 大きく出遅れ" is 0.1 px too wide
        {"pair list", test::statsPageOf(w)->pairList(), {}},
        {"zone list", test::statsPageOf(w)->zoneList(), {}},
        {"draw list", test::drawsPageOf(w)->drawList(), {"抽せん日", "1等金額 (口数)"}},
        {"frequency list", test::drawsPageOf(w)->frequencyList(), {}},
        {"history list", test::historyPageOf(w)->list(), {"予想日時", "方式"}},
    };
    for (const Case& c : cases) {
        ASSERT_GT(c.list->model()->rowCount(), 0) << c.name;
        const std::vector<ColumnFit> overflowing = overflowingColumns(c.list);
        QStringList titles;
        for (const ColumnFit& column : overflowing)
            titles << column.title;
        EXPECT_EQ(titles.join(QStringLiteral(", ")).toStdString(), c.tooNarrow.join(QStringLiteral(", ")).toStdString())
            << c.name << ":\n"
            << describe(overflowing);
        const std::vector<ColumnFit> headers = overflowingHeaders(c.list);
        EXPECT_TRUE(headers.empty()) << c.name << " headers:\n" << describe(headers);
    }

    // Hovering a cut cell shows its whole text; a cell that fits shows no tip.
    ReportList* draws = test::drawsPageOf(w)->drawList();
    const auto hover = [&](int column) {
        const QModelIndex index = draws->model()->index(0, column);
        const QPoint at = draws->visualRect(index).center();
        QHelpEvent help(QEvent::ToolTip, at, draws->viewport()->mapToGlobal(at));
        QApplication::sendEvent(draws->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_FALSE(draws->isCellCut(draws->model()->index(0, 0)));
    EXPECT_TRUE(hover(0).isEmpty());
    EXPECT_TRUE(draws->isCellCut(draws->model()->index(0, 1)));
    EXPECT_EQ(hover(1).toStdString(), "2026/03/16");
}

} // namespace
} // namespace sorabito
