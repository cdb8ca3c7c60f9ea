#pragma once

#include "base/IniFile.h"
#include "base/TemporaryFile.h"
#include "data/DrawDatabaseFile.h"
#include "data/OfficialFiles.h"
#include "import/ImportFixtures.h"
#include "import/ImportMessages.h"
#include "import/ResultImport.h"
#include "platform/Download.h"
#include "support/FixtureHome.h"
#include "support/LocalHttpServer.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

namespace sorabito::test {

using namespace std::chrono_literals;
using testing::roundsOf;

inline const std::string kRealDir = SORABITO_REAL_DATA_DIR "/official/";

inline std::string roundPath(int32_t round) {
    char path[32];
    std::snprintf(path, sizeof path, "/A102%04d.CSV", round);
    return path;
}

inline std::vector<int32_t> span(int32_t first, int32_t last) {
    std::vector<int32_t> rounds;
    for (int32_t r = first; r <= last; ++r)
        rounds.push_back(r);
    return rounds;
}

// A program folder, a local results site and the import between them.
class ResultImportTest : public ::testing::Test {
protected:
    void SetUp() override {
        request.databaseFile = files().database;
        request.settingsFile = files().settings;
        request.fetch = downloaderFetch();
        request.limits.connectTimeout = 2000ms;
        request.limits.stallTimeout = 1000ms;
        writeSettings(server.url("/loto6.csv"), server.url("/A102{round}.CSV"));
    }

    void writeSettings(const std::string& index, const std::string& rounds) {
        writeIniString(files().settings, "Download", "Loto6IndexUrl", index);
        writeIniString(files().settings, "Download", "Loto6RoundUrl", rounds);
    }
    void serveIndex(int32_t latest) { server.serve("/loto6.csv", answer(200, officialIndexFile(latest))); }
    void serveRounds(int32_t first, int32_t last) {
        for (int32_t r = first; r <= last; ++r)
            server.serve(roundPath(r), answer(200, officialRoundFile(r)));
    }
    void saveDatabase(const DrawTable& held) { ASSERT_TRUE(test::seedDrawFile(files().database, held)); }
    std::string databaseBytes() const { return readBytes(files().database); }
    DataFiles files() const { return dataFilesIn(folder.path()); }

    ImportOutcome run() { return importResults(request, table, host); }

    // No temporary file of a download or a save is left in the folder.
    void expectNoTemporaryFile() const {
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            const std::string name = entry.path().filename().string();
            EXPECT_NE(name, "_download.tmp");
            EXPECT_NE(name, files().database.filename().string() + std::string(kOldTemporaryEnding));
            EXPECT_NE(name.rfind(kTemporaryMarker, 0), 0u) << name;
        }
    }

    TempFolder folder;
    LocalHttpServer server;
    ImportRequest request;
    DrawTable table;
    RecordingHost host;
};

} // namespace sorabito::test
