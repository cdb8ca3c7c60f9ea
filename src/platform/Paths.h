#pragma once

#include <string>

namespace sorabito {

// Folder of the running executable, ending in "/". Computed afresh at each call.
std::string programFolder();

// The program's files in a folder ending in "/": "SorabitoL6.ini", "SorabitoL6_history.csv", "Loto6data_all.csv".
std::string settingsFilePathIn(const std::string& folder);
std::string historyFilePathIn(const std::string& folder);
std::string databaseFilePathIn(const std::string& folder);

// The same files in programFolder().
std::string settingsFilePath();
std::string historyFilePath();
std::string databaseFilePath();

// Folder part of an executable path, ending in "/" ("" when the path has no folder part).
std::string folderOfPath(const std::string& executablePath);

} // namespace sorabito
