#include "RenderOutput.h"
#include "ResultWindowFixtures.h"
#include "data/DrawDatabaseFile.h"
#include "support/RealHistory.h"
#include "ui/CLatestResultDialog.h"
#include "ui/CPredictionResultDialog.h"
#include "ui/ResultPainting.h"

#include <QImage>
#include <gtest/gtest.h>

namespace sorabito {
namespace {

QImage renderTo(QWidget& window, const char* name) {
    const QImage image = test::render(window, QString::fromUtf8(name));
    EXPECT_EQ(test::logicalSize(image), window.size()) << name;
    return image;
}

TEST(ResultWindowRender, PredictionResultWindows) {
    QWidget main;
    for (int n : {1, 3}) {
        auto* window =
            new CPredictionResultDialog(predictionReport(test::batchOf(n, 2086)), QRect(0, 0, 1920, 1040), &main);
        renderTo(*window, n == 1 ? "result-window-1.png" : "result-window-3.png");
    }
    PredictionBatch statistical = test::batchOf(20, 2086);
    statistical.kind = PredictionKind::Statistical;
    statistical.parameterText = "出遅れ 50 / 相性 50 / 空白ゾーン 50";
    for (size_t i = 0; i < statistical.tickets.size(); ++i) {
        statistical.tickets[i].overdueCount = static_cast<int32_t>(i % 3 + 1);
        statistical.tickets[i].pairCount = static_cast<int32_t>(i % 4);
        statistical.tickets[i].zoneHits = static_cast<int32_t>(i % 2);
    }
    // A work area too short even for tight rows: the usual rows scroll.
    auto* window = new CPredictionResultDialog(predictionReport(statistical), QRect(0, 0, 1920, 600), &main);
    window->setScrollPosition(window->contentHeight()); // to the end
    const QImage image = renderTo(*window, "result-window-20.png");
    // Scrolled to the end: the last ticket's small row (top 266 + 16 * 42, 38 high) ends 10 pixels above the
    // card's own bottom margin, and its first ball (number 20, orange) sits at x 82.
    const int lastRowTop = 266 + 16 * 42 - window->scrollPosition();
    EXPECT_TRUE(test::near(test::colourAt(image, 82 + 14, lastRowTop + 5 + 4), ballColor(20)));
}

TEST(ResultWindowRender, LatestResultWindowWithRealDraws) {
    const DrawTable& draws = testing::realHistory();
    if (draws.empty())
        GTEST_SKIP() << "real draw data not available";
    QWidget main;
    auto* window = new CLatestResultDialog(draws, QStringLiteral("https://www.example.jp/loto6/"), &main);
    ASSERT_EQ(window->recentDraws().front().round, draws.back().round);
    window->show(); // the list's columns are fitted to its texts once it is on screen
    const QImage image = renderTo(*window, "latest-result.png");
    const QRect card = window->cardRect();
    const int x = card.left() + (card.width() - 428) / 2;
    for (int k = 0; k < 6; ++k) {
        const int number = draws.back().numbers[static_cast<size_t>(k)];
        EXPECT_TRUE(test::near(test::colourAt(image, x + 60 * k + 25, card.top() + 56), ballColor(number))) << number;
    }
    window->narrowToWidth(720);
    renderTo(*window, "latest-result-narrow.png");
}

} // namespace
} // namespace sorabito
