#pragma once

#include "RecordingServices.h"
#include "data/DataFiles.h"
#include "data/DrawRecord.h"
#include "support/DrawTables.h"
#include "support/FixtureHome.h"
#include "support/RealHistory.h"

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
    // The program's three files in the folder.
    DataFiles files() const { return dataFilesIn(folder()); }

    RecordingServices services;

private:
    QTemporaryDir dir_;
};

} // namespace sorabito::test
