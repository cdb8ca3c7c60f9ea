// The real program on an X server, as a user meets it: start → main window shown, and click → window shown
// for the commands that open a window. "Shown" is the moment the window's first picture reaches the X server.
// Every sample is a fresh start of build/bin/sorabito-l6 on the real draw history, a 1,000-ticket history and
// 20 tickets per prediction; the click comes half a second after the main window appeared, as a user's would.
// Run it on a display of its own: tests/ui/run-on-xvfb.sh 1920x1080 1 build/bin/bench_windows
// (--program=PATH times another build of the program, e.g. an older one kept for comparison).
// StartToBareQtWindowShown times bench/bare_window.cpp the same way, in the same run: the start no program
// on these libraries can beat, and the yardstick the program's own start is read against.
#include "XWatch.h"
#include "history/HistoryFile.h"
#include "platform/gui/DialogUnits.h"
#include "support/DrawTables.h"
#include "support/FixtureHome.h"
#include "support/RealHistory.h"
#include "ui/CHistoryPage.h"
#include "ui/CSampleThreadDlg.h"
#include "ui/ControlIds.h"
#include "ui/ReportList.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>

namespace {

using namespace sorabito;
using bench::XWatch;
using std::chrono::milliseconds;

// The program folder: the program itself (its folder is where it keeps its files), the real draw history,
// the history and 20 tickets per prediction.
struct ProgramFolder {
    QTemporaryDir dir;
    QString path;
    QString program;

    bool prepare(const QString& source) {
        path = dir.path() + QLatin1Char('/');
        program = path + QStringLiteral("sorabito-l6");
        const DataFiles files = dataFilesIn(path.toStdString());
        QFile ini(QString::fromStdString(files.settings));
        if (!ini.open(QIODevice::WriteOnly))
            return false;
        ini.write("[Predict]\r\nTicketCount=20\r\n[Stat]\r\nTicketCount=20\r\n");
        ini.close();
        QDir(path).mkdir(QStringLiteral("runtime"));
        QFile::setPermissions(path + QStringLiteral("runtime"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return QFile::copy(source, program) &&
               QFile::copy(QString::fromStdString(testing::realDataFiles().database),
                           QString::fromStdString(files.database)) &&
               test::seedHistoryFile(files.history, testing::historyRuns(1000, 10, 1985));
    }
};

ProgramFolder* g_folder = nullptr;

// Where things are in the main window, from a copy of it built in this process with the program's fonts on the
// same display (never shown on screen).
struct Targets {
    QPoint predict, automatic, latest, statsTab, statsPredict, historyTab, firstHistoryRow, showRun, verifyMenu,
        verifyItem;
};
Targets g_targets;

QPoint centreIn(QWidget* window, QWidget* widget, QRect rect = {}) {
    if (rect.isNull())
        rect = widget->rect();
    return widget->mapTo(window, rect.center());
}

Targets measureTargets(const std::string& folder) {
    QApplication::setFont(DialogUnits::templateFont(QStringLiteral("Yu Gothic UI"), 9));
    CSampleThreadDlg window(folder);
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.show();
    Targets t;
    const auto button = [&](const char* id) { return centreIn(&window, window.findChild<QWidget*>(id)); };
    t.predict = button(ids::kPredictButton);
    t.automatic = button(ids::kAutoPredictButton);
    t.latest = button(ids::kLatestResultButton);
    auto* tabs = window.findChild<QTabWidget*>(ids::kTabs);
    QTabBar* bar = tabs->tabBar();
    t.statsTab = centreIn(&window, bar, bar->tabRect(1));
    t.historyTab = centreIn(&window, bar, bar->tabRect(3));
    tabs->setCurrentIndex(1);
    t.statsPredict = button(ids::kStatPredictButton);
    tabs->setCurrentIndex(3);
    ReportList* list = window.findChild<CHistoryPage*>()->list();
    t.firstHistoryRow = centreIn(&window, list->viewport(), list->visualRect(list->model()->index(0, 3)));
    t.showRun = button(ids::kShowRunButton);
    auto* menuBar = window.findChild<QMenuBar*>();
    for (QAction* action : menuBar->actions()) {
        if (action->text().startsWith(QStringLiteral("検証"))) {
            t.verifyMenu = centreIn(&window, menuBar, menuBar->actionGeometry(action));
            QMenu* menu = action->menu();
            t.verifyItem = menu->actionGeometry(menu->actions().front()).center();
        }
    }
    return t;
}

// One running copy of the program, ended when it goes out of scope.
class Program {
public:
    explicit Program(XWatch& watch) : watch_(watch) {}
    ~Program() {
        process_.terminate();
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    // Starts it (the program under test, or another program) and waits for the main window's first picture;
    // the time from start to then, or nothing.
    std::optional<double> start(const QString& program = QString()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), g_folder->path + QStringLiteral("runtime"));
        process_.setProcessEnvironment(env);
        process_.setWorkingDirectory(g_folder->path);
        process_.setStandardOutputFile(QProcess::nullDevice());
        process_.setStandardErrorFile(QProcess::nullDevice());
        watch_.reset();
        const auto started = XWatch::Clock::now();
        process_.start(program.isEmpty() ? g_folder->program : program, {});
        XWatch::Clock::time_point shown;
        main_ = watch_.waitShown(false, shown, milliseconds(10000));
        if (!main_ || !watch_.origin(main_, x_, y_))
            return std::nullopt;
        return std::chrono::duration<double>(shown - started).count();
    }
    void click(QPoint at) { watch_.click(x_ + at.x(), y_ + at.y()); }
    // Clicks and waits for a new window; the time from the click to its first picture, or nothing.
    std::optional<double> timeClick(QPoint at, bool popup = false) {
        watch_.reset();
        const auto clicked = XWatch::Clock::now();
        click(at);
        XWatch::Clock::time_point shown;
        if (!watch_.waitShown(popup, shown, milliseconds(10000)))
            return std::nullopt;
        return std::chrono::duration<double>(shown - clicked).count();
    }
    xcb_window_t lastPopup() {
        XWatch::Clock::time_point shown;
        return watch_.waitShown(true, shown, milliseconds(2000));
    }

private:
    XWatch& watch_;
    QProcess process_;
    xcb_window_t main_ = 0;
    int x_ = 0;
    int y_ = 0;
};

XWatch* g_watch = nullptr;

void settle(int ms) {
    QThread::msleep(static_cast<unsigned long>(ms));
}

void BM_StartToMainWindowShown(benchmark::State& state) {
    for (auto _ : state) {
        Program program(*g_watch);
        const auto elapsed = program.start();
        if (!elapsed) {
            state.SkipWithError("the main window did not appear");
            return;
        }
        state.SetIterationTime(*elapsed);
    }
}

void BM_StartToBareQtWindowShown(benchmark::State& state) {
    for (auto _ : state) {
        Program program(*g_watch);
        const auto elapsed = program.start(QStringLiteral(SORABITO_BARE_WINDOW_PATH));
        if (!elapsed) {
            state.SkipWithError("the bare window did not appear");
            return;
        }
        state.SetIterationTime(*elapsed);
    }
}

// A command: what to do before the timed click, and where the timed click goes.
struct Command {
    std::function<void(Program&)> before;
    std::function<std::optional<double>(Program&)> timedClick;
};

void runCommand(benchmark::State& state, const Command& command) {
    for (auto _ : state) {
        Program program(*g_watch);
        if (!program.start()) {
            state.SkipWithError("the main window did not appear");
            return;
        }
        settle(500);
        if (command.before)
            command.before(program);
        const auto elapsed = command.timedClick(program);
        if (!elapsed) {
            state.SkipWithError("no window appeared after the click");
            return;
        }
        state.SetIterationTime(*elapsed);
    }
}

void registerBenchmarks() {
    const auto clickAt = [](QPoint Targets::*target) {
        return [target](Program& p) { return p.timeClick(g_targets.*target); };
    };
    const auto then = [](std::initializer_list<QPoint Targets::*> steps) {
        std::vector<QPoint Targets::*> list(steps);
        return [list](Program& p) {
            for (auto step : list) {
                p.click(g_targets.*step);
                settle(300);
            }
        };
    };
    const std::pair<const char*, Command> commands[] = {
        {"ClickToWindowShown/パラメーターで予想_20口", {nullptr, clickAt(&Targets::predict)}},
        {"ClickToWindowShown/おまかせ予想_20口", {nullptr, clickAt(&Targets::automatic)}},
        {"ClickToWindowShown/統計予想_20口", {then({&Targets::statsTab}), clickAt(&Targets::statsPredict)}},
        {"ClickToWindowShown/最新当せん番号", {nullptr, clickAt(&Targets::latest)}},
        {"ClickToWindowShown/この予想を表示_10口",
         {then({&Targets::historyTab, &Targets::firstHistoryRow}), clickAt(&Targets::showRun)}},
        {"ClickToWindowShown/予想方法の検証",
         {[](Program& p) {
              p.click(g_targets.verifyMenu);
              p.lastPopup();
              settle(300);
          },
          [](Program& p) -> std::optional<double> {
              // The menu item's place inside the menu that just opened.
              xcb_window_t menu = p.lastPopup();
              int x = 0, y = 0;
              if (!menu || !g_watch->origin(menu, x, y))
                  return std::nullopt;
              g_watch->reset();
              const auto clicked = XWatch::Clock::now();
              g_watch->click(x + g_targets.verifyItem.x(), y + g_targets.verifyItem.y());
              XWatch::Clock::time_point shown;
              if (!g_watch->waitShown(false, shown, milliseconds(10000)))
                  return std::nullopt;
              return std::chrono::duration<double>(shown - clicked).count();
          }}},
    };
    // Ten fresh starts each; the median is the figure to read.
    const auto configure = [](benchmark::internal::Benchmark* b) {
        b->Iterations(1)->Repetitions(10)->UseManualTime()->Unit(benchmark::kMillisecond);
    };
    configure(benchmark::RegisterBenchmark("StartToBareQtWindowShown", BM_StartToBareQtWindowShown));
    configure(benchmark::RegisterBenchmark("StartToMainWindowShown", BM_StartToMainWindowShown));
    for (const auto& [name, command] : commands)
        configure(
            benchmark::RegisterBenchmark(name, [command](benchmark::State& state) { runCommand(state, command); }));
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "needs an X server: tests/ui/run-on-xvfb.sh 1920x1080 1 %s\n", argv[0]);
        return 77;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QString source = QStringLiteral(SORABITO_GUI_PATH);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--program=", 10) == 0) {
            source = QString::fromLocal8Bit(argv[i] + 10);
            std::copy(argv + i + 1, argv + argc, argv + i);
            --argc;
            break;
        }
    }
    QApplication app(argc, argv);
    ProgramFolder folder;
    if (!folder.prepare(source)) {
        std::fprintf(stderr, "could not prepare the program folder\n");
        return 1;
    }
    g_folder = &folder;
    g_targets = measureTargets(folder.path.toStdString());
    XWatch watch;
    if (!watch.ok()) {
        std::fprintf(stderr, "the X server lacks the DAMAGE or XTEST extension\n");
        return 1;
    }
    g_watch = &watch;
    registerBenchmarks();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
