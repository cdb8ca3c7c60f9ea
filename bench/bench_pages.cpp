// Refilling the tab pages after the draw table changed: the draws page with 2,000 draws (the list and the
// frequency ranking), on its own and with the paint that follows, and the history page with 1,000 tickets.
#include "BenchData.h"
#include "data/DrawDatabaseFile.h"
#include "history/HistoryFile.h"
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
    const DrawTable table = bench::generateDrawTable(static_cast<int>(state.range(0)));
    CDrawsPage page(nullptr);
    page.resize(page.sizeHint());
    for (auto _ : state)
        page.refresh(table);
    state.SetLabel(std::to_string(table.size()) + " draws");
}
BENCHMARK(BM_DrawsPageRefresh)->Arg(2000)->Unit(benchmark::kMillisecond);

// The refresh and the first paint of the page a user then sees.
void BM_DrawsPageRefreshAndPaint(benchmark::State& state) {
    const DrawTable table = bench::generateDrawTable(static_cast<int>(state.range(0)));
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

HistoryList generatedHistory(int tickets) {
    HistoryList list;
    for (int i = 0; i < tickets; ++i) {
        HistoryEntry e;
        const int run = i / 10;
        char id[32];
        std::snprintf(id, sizeof id, "2025%02d%02d%02d%02d00", run / 600 % 12 + 1, run / 24 % 28 + 1, run % 24,
                      run % 60);
        e.groupId = id;
        e.dateTime = "2025/01/01 00:00";
        e.round = 1950 + run;
        e.mode = "P";
        e.hotCold = e.oddEven = e.highLow = e.sum = e.tail = 50;
        e.hotWindow = 10;
        e.no = i % 10 + 1;
        for (int n = 0; n < 6; ++n)
            e.numbers[static_cast<size_t>(n)] = i % 37 + 1 + n;
        list.push_back(e);
    }
    return list;
}

void BM_HistoryPageRefresh(benchmark::State& state) {
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString() + "/";
    saveHistory(folder + "SorabitoL6_history.csv", generatedHistory(static_cast<int>(state.range(0))));
    saveDrawDatabase(folder, bench::generateDrawTable(2000));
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
