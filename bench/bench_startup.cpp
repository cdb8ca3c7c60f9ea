// Start-up of the desktop program: constructing the main window (pages, layout, loading the draw database and
// the history, refreshAll) until it has painted once, with a 2,000-draw database and a 1,000-entry history.
#include "data/DrawDatabaseFile.h"
#include "history/HistoryFile.h"
#include "support/DrawTables.h"
#include "support/FixtureHome.h"
#include "support/RealHistory.h"
#include "ui/CSampleThreadDlg.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>

namespace {

using namespace sorabito;

QElapsedTimer g_sinceMain;

// A program folder holding the database (generated, or the real file when `real`) and the history.
std::string prepareFolder(const QTemporaryDir& dir, bool real) {
    std::string folder = dir.path().toStdString();
    const DataFiles files = dataFilesIn(folder);
    if (real)
        std::filesystem::copy_file(testing::realDataFiles().database, files.database);
    else
        test::seedDrawFile(files.database, testing::pricedDrawTable(2000));
    test::seedHistoryFile(files.history, testing::historyRuns(1000, 5, 1900));
    return folder;
}

class FirstPaint : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

// Builds, shows and paints the main window once; returns the number of draws loaded.
size_t startOnce(const std::string& folder) {
    CSampleThreadDlg window(folder);
    FirstPaint probe;
    window.installEventFilter(&probe);
    window.show();
    while (!probe.painted)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return window.drawTable().size();
}

void BM_StartupToFirstPaint(benchmark::State& state) {
    QTemporaryDir dir;
    std::string folder = prepareFolder(dir, state.range(0) != 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(startOnce(folder));
    state.SetLabel(state.range(0) ? "real 2085-draw database, 1000-entry history"
                                  : "2000 generated draws, 1000-entry history");
}
BENCHMARK(BM_StartupToFirstPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

// The benchmark needs a QApplication; the first start is timed from the top of main, as a user sees it.
int main(int argc, char** argv) {
    g_sinceMain.start();
    QApplication app(argc, argv);
    {
        QTemporaryDir dir;
        std::string folder = prepareFolder(dir, false);
        QElapsedTimer sinceReady;
        sinceReady.start();
        startOnce(folder);
        std::printf("first start in this process: %.1f ms from main (window alone %.1f ms)\n",
                    static_cast<double>(g_sinceMain.nsecsElapsed()) / 1e6,
                    static_cast<double>(sinceReady.nsecsElapsed()) / 1e6);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
