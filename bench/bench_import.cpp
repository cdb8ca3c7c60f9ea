// A result import of 400 rounds from a local results site that answers each request after a few milliseconds,
// with one kept-alive connection for all rounds and with a new connection per round.
#include "base/IniFile.h"
#include "data/DrawDatabaseFile.h"
#include "import/ImportFixtures.h"
#include "import/ResultImport.h"
#include "platform/Download.h"
#include "support/FixtureHome.h"
#include "support/LocalHttpServer.h"
#include "support/RealHistory.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

namespace {

using namespace sorabito;
using namespace std::chrono_literals;

constexpr int32_t kHeld = 1990;
constexpr int32_t kLatest = kHeld + kImportBatchLimit;

class YesHost final : public ImportHost {
public:
    bool confirm(const std::string&) override { return true; }
    void showMessage(const std::string& text, ImportIcon) override { last = text; }
    std::string last;
};

// Arguments: connection reuse (1 or 0), delay per request in ms, extra delay per new connection in ms.
void BM_Import400Rounds(benchmark::State& state) {
    const bool reuse = state.range(0) != 0;
    test::LocalHttpServer server;
    server.setDelay(std::chrono::milliseconds(state.range(1)));
    server.setConnectionDelay(std::chrono::milliseconds(state.range(2)));
    server.serve("/loto6.csv", test::answer(200, test::officialIndexFile(kLatest)));
    for (int32_t r = kHeld + 1; r <= kLatest; ++r) {
        char path[32];
        std::snprintf(path, sizeof path, "/A102%04d.CSV", r);
        server.serve(path, test::answer(200, test::officialRoundFile(r)));
    }
    test::TempFolder folder;
    const DataFiles files = dataFilesIn(folder.path());
    writeIniString(files.settings, "Download", "Loto6IndexUrl", server.url("/loto6.csv"));
    writeIniString(files.settings, "Download", "Loto6RoundUrl", server.url("/A102{round}.CSV"));
    const DrawTable held = test::syntheticDraws(1, kHeld);
    ImportRequest request;
    request.databaseFile = files.database;
    request.settingsFile = files.settings;
    request.fetch = downloaderFetch(reuse);

    for (auto _ : state) {
        state.PauseTiming();
        test::seedDrawFile(files.database, held);
        DrawTable table = held;
        server.clearRecord();
        state.ResumeTiming();

        YesHost host;
        const ImportOutcome outcome = importResults(request, table, host);
        if (outcome.imported.size() != static_cast<size_t>(kImportBatchLimit)) {
            state.SkipWithError(host.last.c_str());
            break;
        }
        state.counters["connections"] = server.connectionCount();
    }
    state.counters["rounds"] = kImportBatchLimit;
}

BENCHMARK(BM_Import400Rounds)
    ->ArgNames({"reuse", "delayMs", "handshakeMs"})
    ->Args({1, 3, 0})
    ->Args({0, 3, 0})
    ->Args({1, 3, 10})
    ->Args({0, 3, 10})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
