#include "service/Session.h"

#include "data/GameSpec.h"

namespace sorabito {

namespace {

// The stores name files by appending to their folder's text, which therefore ends in "/".
std::string folderText(const std::filesystem::path& folder) {
    std::string text = folder.string();
    if (!text.empty() && text.back() != '/')
        text += '/';
    return text;
}

} // namespace

Session::Session(const std::filesystem::path& folder, Clock clock)
    : folder_(folderText(folder)), draws_(folder_.string()), history_((folder_ / gameSpec().historyFileName).string()),
      clock_(std::move(clock)) {}

std::filesystem::path Session::databasePath() const {
    return folder_ / gameSpec().databaseFileName;
}

std::filesystem::path Session::historyPath() const {
    return folder_ / gameSpec().historyFileName;
}

std::filesystem::path Session::settingsPath() const {
    return folder_ / gameSpec().settingsFileName;
}

PredictSettings Session::predictSettings() const {
    return readPredictSettings(settingsPath().string());
}

StatSettings Session::statSettings() const {
    return readStatSettings(settingsPath().string());
}

bool Session::savePredictSettings(const PredictSettings& settings) const {
    return writePredictSettings(settingsPath().string(), settings);
}

bool Session::saveStatSettings(const StatSettings& settings) const {
    return writeStatSettings(settingsPath().string(), settings);
}

} // namespace sorabito
