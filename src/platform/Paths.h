#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace sorabito {

// Folder of the running executable, ending in "/". Computed afresh at each call.
std::filesystem::path programFolder();

// The folder that holds the program's files (settings, draw database, history, icon, temporary files): the
// program folder wherever it is writable (a build tree, a portable folder), otherwise the user's data folder,
// which is created (mode 0700) when missing. An installed program in a system folder could never save
// beside its executable. Ends in "/"; empty when there is none (locateDataFolder says why).
std::filesystem::path dataFolder();

// The data folder with what the user must be told: `error` when there is no folder the program may use (then
// nothing was created and the program must stop), `warning` when the folder is open to other users' writes
// (it is used after the warning is shown).
struct DataFolder {
    std::filesystem::path folder;
    std::string error;
    std::string warning;
};
DataFolder locateDataFolder();

// The choice dataFolder() makes, with the writability check given: programFolder when writable(programFolder)
// holds, otherwise userFolder. Creates nothing.
std::filesystem::path chooseDataFolder(const std::filesystem::path& programFolder,
                                       const std::filesystem::path& userFolder,
                                       const std::function<bool(const std::filesystem::path&)>& writable);

// The user's data folder of this program: $XDG_DATA_HOME/sorabito-l6/, or ~/.local/share/sorabito-l6/ when
// XDG_DATA_HOME is unset, empty or relative (relative values are invalid by the XDG rules).
std::filesystem::path userDataFolder();
// The same from given values of XDG_DATA_HOME and HOME (either may be null).
std::filesystem::path userDataFolderFrom(const char* xdgDataHome, const char* home);

// The user's data folder from given values of XDG_DATA_HOME and HOME, checked before anything is created:
// only below an existing absolute XDG_DATA_HOME, or below an existing home folder other than "/". Otherwise
// `error` says what to set; a relative XDG_DATA_HOME or one that is no folder gets its own message.
DataFolder checkUserDataFolder(const char* xdgDataHome, const char* home);

// A warning when the folder may be written by other users (group or others write bit), empty otherwise.
std::string openFolderWarning(const std::filesystem::path& folder);

// Whether this process may create files in the folder.
bool isWritableFolder(const std::filesystem::path& folder);

enum class FolderCreation { Existed, Created, Failed };
// Creates the folder and any missing parents, each with mode 0700.
FolderCreation makePrivateFolder(const std::filesystem::path& folder);

// The shared data of an installed program, <prefix>/share/sorabito-l6/ for an executable in <prefix>/bin/
// (the history shipped with the package lives there). Ends in "/".
std::filesystem::path shareFolder();
// The same for a given program folder (ending in "/").
std::filesystem::path shareFolderFor(const std::filesystem::path& programFolder);

// Puts the draw history shipped in the share folder into a user data folder that was just created, so that
// the first start of an installed program begins with every past draw and the first import brings only the
// newer rounds. Anything already at the database's place is left alone. True when the history was copied.
bool seedDataFolder(const std::filesystem::path& dataFolder, const std::filesystem::path& shareFolder);

// The program's files in a folder ending in "/": "SorabitoL6.ini", "SorabitoL6_history.csv", "Loto6data_all.csv".
std::filesystem::path settingsFilePathIn(const std::filesystem::path& folder);
std::filesystem::path historyFilePathIn(const std::filesystem::path& folder);
std::filesystem::path databaseFilePathIn(const std::filesystem::path& folder);

// The same files in dataFolder().
std::filesystem::path settingsFilePath();
std::filesystem::path historyFilePath();
std::filesystem::path databaseFilePath();

// Folder part of an executable path, ending in "/" ("" when the path has no folder part).
std::filesystem::path folderOfPath(const std::filesystem::path& executablePath);

} // namespace sorabito
