#pragma once

#include <array>
#include <filesystem>
#include <string_view>

namespace sorabito {

// The program's three files in one data folder, named by the game's description. This is the one place a
// folder and a file name are joined; everything else is handed the paths.
struct DataFiles {
    std::filesystem::path folder;
    std::filesystem::path database; // the draw database ("Loto6data_all.csv")
    std::filesystem::path history;  // the prediction history ("SorabitoL6_history.csv")
    std::filesystem::path settings; // the settings file ("SorabitoL6.ini")
    std::filesystem::path unread;   // database lines the program could not use, moved aside ("Loto6data_unread.csv")

    std::array<std::filesystem::path, 3> all() const { return {database, history, settings}; }
};

DataFiles dataFilesIn(const std::filesystem::path& folder);

// Where the lines of a history file that could not be read are moved, beside it
// ("SorabitoL6_history_unread.csv"): they are appended there, never written over.
std::filesystem::path historyUnreadFileFor(const std::filesystem::path& history);

// The file beside a draw database that receives the lines the program could not use, so that no save drops them.
std::filesystem::path unreadLinesFileOf(const std::filesystem::path& database);

// The fixed name an earlier version saved each file through: the file's name and this ending, in its folder.
inline constexpr std::string_view kOldTemporaryEnding = ".tmp";

} // namespace sorabito
