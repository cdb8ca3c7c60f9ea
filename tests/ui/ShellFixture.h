#pragma once

#include "RecordingServices.h"
#include "data/DrawDatabaseFile.h"
#include "data/DrawRecord.h"
#include "history/HistoryFile.h"
#include "support/DrawTables.h"
#include "support/TempFolder.h"

#include <QTemporaryDir>
#include <string>

namespace sorabito::test {

using testing::historyRuns;
using testing::pricedDrawTable;
using testing::syntheticDraws;

// A program folder of its own and recorded desktop services for one test.
class ShellFixture {
public:
    std::string folder() const { return dir_.path().toStdString() + "/"; }
    std::string file(const std::string& name) const { return folder() + name; }

    RecordingServices services;

private:
    QTemporaryDir dir_;
};

} // namespace sorabito::test
