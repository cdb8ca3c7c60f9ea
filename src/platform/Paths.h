#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace sorabito {

// Folder of the running executable. Computed afresh at each call.
std::filesystem::path programFolder();

// The folder that holds the program's files (settings, draw database, history, icon, temporary files): the
// program folder wherever it is writable (a build tree, a portable folder), otherwise the user's data folder,
// which is created (mode 0700) when missing. An installed program in a system folder could never save
// beside its executable. With it, what the user must be told: `error` when there is no folder the program may
// use (then nothing was created, `folder` is empty and the program must stop), `warning` when the folder is
// open to other users' writes (it is used after the warning is shown).
struct DataFolder {
    std::filesystem::path folder;
    std::string error;
    std::string warning;
};
DataFolder locateDataFolder();

// The first choice locateDataFolder makes, with the writability check given: programFolder when writable(programFolder)
// holds, otherwise userFolder. Creates nothing.
std::filesystem::path chooseDataFolder(const std::filesystem::path& programFolder,
                                       const std::filesystem::path& userFolder,
                                       const std::function<bool(const std::filesystem::path&)>& writable);

// The user's data folder of this program from given values of XDG_DATA_HOME and HOME (either may be null),
// checked before anything is created: $XDG_DATA_HOME/sorabito-l6 below an existing absolute XDG_DATA_HOME, or
// ~/.local/share/sorabito-l6 below an existing home folder other than "/". Otherwise `error` says what to set;
// a relative XDG_DATA_HOME or one that is no folder gets its own message.
DataFolder checkUserDataFolder(const char* xdgDataHome, const char* home);

// A warning when the folder may be written by other users (group or others write bit), empty otherwise.
std::string openFolderWarning(const std::filesystem::path& folder);

// Whether this process may create files in the folder.
bool isWritableFolder(const std::filesystem::path& folder);

enum class FolderCreation { Existed, Created, Failed };
// Creates the folder and any missing parents, each with mode 0700.
FolderCreation makePrivateFolder(const std::filesystem::path& folder);

// The shared data of an installed program, <prefix>/share/sorabito-l6 for an executable in <prefix>/bin
// (the history shipped with the package lives there).
std::filesystem::path shareFolderFor(const std::filesystem::path& programFolder);

// Puts the draw history shipped in the share folder into a user data folder that was just created, so that
// the first start of an installed program begins with every past draw and the first import brings only the
// newer rounds. Anything already at the database's place is left alone. True when the history was copied.
bool seedDataFolder(const std::filesystem::path& dataFolder, const std::filesystem::path& shareFolder);

// Folder part of an executable path ("" when the path has no folder part).
std::filesystem::path folderOfPath(const std::filesystem::path& executablePath);

} // namespace sorabito
