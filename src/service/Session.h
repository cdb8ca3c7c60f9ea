#pragma once

#include "base/LocalClock.h"
#include "data/DataFiles.h"
#include "service/DrawStore.h"
#include "service/HistoryStore.h"
#include "service/PageSettings.h"

#include <filesystem>

namespace sorabito {

// The data folder and what lives in it, as both front ends hold them: the draws, the prediction history, the
// page settings and the clock. No Qt; every save goes through the folder lock, so the desktop program and the
// command-line tool may work on one folder at the same time. As it starts, a session removes what saves killed
// half-way left in the folder (the program's temporary files), when no other program is saving there.
class Session {
public:
    explicit Session(const std::filesystem::path& folder, Clock clock = readLocalClock);

    const std::filesystem::path& folder() const { return files_.folder; }
    const std::filesystem::path& databasePath() const { return files_.database; }
    const std::filesystem::path& historyPath() const { return files_.history; }
    const std::filesystem::path& settingsPath() const { return files_.settings; }

    DrawStore& draws() { return draws_; }
    const DrawStore& draws() const { return draws_; }
    HistoryStore& history() { return history_; }
    const HistoryStore& history() const { return history_; }

    PredictSettings predictSettings() const;
    StatSettings statSettings() const;
    IniWrite savePredictSettings(const PredictSettings& settings) const;
    IniWrite saveStatSettings(const StatSettings& settings) const;

    LocalDateTime now() const { return clock_(); }
    void setClock(Clock clock) {
        draws_.setClock(clock);
        clock_ = std::move(clock);
    }

private:
    DataFiles files_;
    DrawStore draws_;
    HistoryStore history_;
    Clock clock_;
};

} // namespace sorabito
