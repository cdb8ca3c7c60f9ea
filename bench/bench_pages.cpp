// Refilling the tab pages after the draw table changed: the draws page with 2,000 draws (the list and the
// frequency ranking), on its own and with the paint that follows, and the history page with 1,000 tickets.
#include "data/DrawDatabaseFile.h"
#include "history/HistoryFile.h"
#include "support/DrawTables.h"
#include "support/FixtureHome.h"
#include "support/RealHistory.h"
#include "ui/CDrawsPage.h"
#include "ui/CHistoryPage.h"
#include "ui/CSampleThreadDlg.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

using namespace sorabito;

void BM_DrawsPageRefresh(benchmark::State& state) {
    const DrawTable table = testing::pricedDrawTable(static_cast<int>(state.range(0)));
    CDrawsPage page(nullptr);
    page.resize(page.sizeHint());
    for (auto _ : state)
        page.refresh(table);
    state.SetLabel(std::to_string(table.size()) + " draws");
}
BENCHMARK(BM_DrawsPageRefresh)->Arg(2000)->Unit(benchmark::kMillisecond);

// The refresh and the first paint of the page a user then sees.
void BM_DrawsPageRefreshAndPaint(benchmark::State& state) {
    const DrawTable table = testing::pricedDrawTable(static_cast<int>(state.range(0)));
    CDrawsPage page(nullptr);
    page.resize(page.sizeHint());
    page.show();
    for (auto _ : state) {
        page.refresh(table);
        benchmark::DoNotOptimize(page.grab());
    }
    state.SetLabel(std::to_string(table.size()) + " draws");
}
BENCHMARK(BM_DrawsPageRefreshAndPaint)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_HistoryPageRefresh(benchmark::State& state) {
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    const DataFiles files = dataFilesIn(folder);
    test::seedHistoryFile(files.history, testing::historyRuns(static_cast<int>(state.range(0)), 10, 1950));
    test::seedDrawFile(files.database, testing::pricedDrawTable(2000));
    CSampleThreadDlg window(folder);
    auto* page = window.findChild<CHistoryPage*>();
    for (auto _ : state)
        page->refresh();
    state.SetLabel(std::to_string(window.historyList().size()) + " tickets against 2000 draws");
}
BENCHMARK(BM_HistoryPageRefresh)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
