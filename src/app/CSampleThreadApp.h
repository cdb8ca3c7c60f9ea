#pragma once

#include "platform/SingleInstance.h"

#include <filesystem>

namespace sorabito {

// The application object: refuses a second running copy per user, then runs the main window on the folder's
// session until it closes.
class CSampleThreadApp {
public:
    // folder: the program folder for the main window; lockFolder: where the single-instance lock file lives.
    explicit CSampleThreadApp(std::filesystem::path folder, std::filesystem::path lockFolder = runtimeFolder());

    // Takes the single-instance lock. When another copy holds it, tells the user (a box without owner) and
    // returns false. A lock that cannot be made at all does not keep the program from starting.
    bool claimSingleInstance();

    // claimSingleInstance, then the main window as a modal dialog; the exit code of the program.
    int run();

private:
    std::filesystem::path folder_;
    std::filesystem::path lockFolder_;
    SingleInstanceLock lock_;
};

} // namespace sorabito
