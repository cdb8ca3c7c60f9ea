// The largest history the program records (1,000,000 tickets, lines of 128 bytes: the 128 MB cap) from start to
// the main window as far as it runs without a display: the Session loads the draws and the history, and the
// history page's listing is built against the draws.
#include "history/HistoryFile.h"
#include "service/HistoryListing.h"
#include "service/Session.h"
#include "support/DrawTables.h"
#include "support/FixtureHome.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace sorabito;

// A folder with a 2,000-draw database and a history of runs of five tickets, every line padded to 128 bytes.
std::filesystem::path largestHistoryFolder() {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "sorabito-bench-history";
    const DataFiles files = dataFilesIn(folder);
    if (std::filesystem::exists(files.history) &&
        std::filesystem::file_size(files.history) > static_cast<uintmax_t>(kHistoryFileLimit) - 1000)
        return folder;
    std::filesystem::create_directories(folder);
    test::seedDrawFile(files.database, testing::pricedDrawTable(2000));
    std::string bytes = std::string(kHistoryHeader) + "\r\n";
    bytes.reserve(static_cast<size_t>(kHistoryFileLimit));
    char line[160];
    for (int64_t i = 0; i < kHistoryRecordLimit; ++i) {
        const int64_t run = i / 5;
        const int n = static_cast<int>(run % 37) + 1;
        const int used = std::snprintf(line, sizeof line, "%014lld,2026/01/01 09:00,%d,P,50,50,50,50,50,10,%d,%d,%d,%d,%d,%d,%d",
                                       static_cast<long long>(20000101000000 + run), static_cast<int>(1 + run % 2000),
                                       static_cast<int>(i % 5 + 1), n, n + 1, n + 2, n + 3, n + 4, n + 6);
        bytes.append(line, static_cast<size_t>(used));
        bytes += ',';
        bytes.append(128 - 3 - static_cast<size_t>(used), 'x');
        bytes += "\r\n";
    }
    std::ofstream(files.history, std::ios::binary | std::ios::trunc) << bytes;
    return folder;
}

void BM_LargestHistoryToTheHistoryPage(benchmark::State& state) {
    const std::filesystem::path folder = largestHistoryFolder();
    for (auto _ : state) {
        Session session(folder);
        if (!session.draws().load() || !session.history().load()) {
            state.SkipWithError("the folder could not be read");
            break;
        }
        const HistoryListing listing =
            listHistory(session.history().entries(), session.draws().table(), HistoryOrder::NewestRunFirst);
        benchmark::DoNotOptimize(listing);
    }
}
BENCHMARK(BM_LargestHistoryToTheHistoryPage)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

} // namespace
