// Loading the draw database: reading the file and merging it into an empty table, as the program does at start.
#include "data/DrawDatabaseFile.h"
#include "support/DrawTables.h"
#include "support/FixtureHome.h"
#include "support/RealHistory.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <stdlib.h>

namespace {

using namespace sorabito;

// One generated database file per size, written once into a temporary folder and removed at exit.
class GeneratedFiles {
public:
    ~GeneratedFiles() {
        if (!folder_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(folder_, ignored);
        }
    }

    const std::string& path(int count) {
        auto it = paths_.find(count);
        if (it != paths_.end())
            return it->second;
        if (folder_.empty()) {
            std::string pattern = (std::filesystem::temp_directory_path() / "sorabito-bench-XXXXXX").string();
            if (::mkdtemp(pattern.data()))
                folder_ = pattern;
        }
        const std::string file = folder_ + "/draws-" + std::to_string(count) + ".csv";
        std::string& path = paths_[count];
        if (!folder_.empty() && test::seedDrawFile(file, testing::pricedDrawTable(count)))
            path = file;
        return path;
    }

private:
    std::string folder_;
    std::map<int, std::string> paths_;
};

GeneratedFiles files;

void loadFile(benchmark::State& state, const std::string& path) {
    if (path.empty()) {
        state.SkipWithError("database file not available");
        return;
    }
    size_t records = 0;
    for (auto _ : state) {
        ReadResult<DrawTable> read = readDrawFile(path);
        if (!read) {
            state.SkipWithError("read failed");
            return;
        }
        DrawTable table;
        mergeDraws(table, std::move(*read));
        records = table.size();
        benchmark::DoNotOptimize(table.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * records));
    state.counters["draws"] = static_cast<double>(records);
    state.SetComplexityN(static_cast<int64_t>(records));
}

void BM_LoadGenerated(benchmark::State& state) {
    loadFile(state, files.path(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_LoadGenerated)
    ->Arg(2000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_LoadRealDatabase(benchmark::State& state) {
    const std::string path = testing::realDataFiles().database.string();
    loadFile(state, std::filesystem::exists(path) ? path : std::string());
}
BENCHMARK(BM_LoadRealDatabase)->Unit(benchmark::kMillisecond);

} // namespace
