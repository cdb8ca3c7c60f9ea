#pragma once

#include "data/DrawDatabaseFile.h"
#include "data/DrawRecord.h"
#include "support/AddressLimit.h"
#include "support/DrawTables.h"
#include "support/FixtureHome.h"
#include "support/TempFolder.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <map>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace sorabito::test {

struct CliResult {
    int exitCode = -1;
    std::string out;
    std::string err;

    nlohmann::json json() const { return nlohmann::json::parse(out); }
};

// How the tool is started when not as the built executable in the test's own environment.
struct ToolLaunch {
    std::string program = SORABITO_CLI_PATH;
    std::optional<std::map<std::string, std::string>> environment; // exactly these variables, when set
    std::string folder;                                            // working folder, when set
    std::optional<uid_t> user;                                     // run as this user (and its group), when set
    unsigned deadlineSeconds = 0;       // killed (exit code -1) when still running after this long; 0 for none
    std::optional<rlim_t> addressSpace; // RLIMIT_AS of the tool, when set
};

// Runs the tool with the arguments, its standard output and error caught in files of `work`.
inline CliResult runTool(const TempFolder& work, const std::vector<std::string>& args, const ToolLaunch& launch = {}) {
    const std::string outPath = work.file("stdout.txt");
    const std::string errPath = work.file("stderr.txt");
    const pid_t pid = fork();
    if (pid == 0) {
        const int outFd = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int errFd = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(outFd, 1);
        dup2(errFd, 2);
        // Nothing to read: a command that would ask finds no terminal.
        const int inFd = open("/dev/null", O_RDONLY);
        dup2(inFd, 0);
        if (!launch.folder.empty() && chdir(launch.folder.c_str()) != 0)
            _exit(126);
        if (launch.user && (setgid(*launch.user) != 0 || setuid(*launch.user) != 0))
            _exit(126);
        if (launch.deadlineSeconds > 0)
            alarm(launch.deadlineSeconds); // kept across exec; the default action ends the tool
        if (launch.addressSpace)
            limitAddressSpace(*launch.addressSpace);
        std::vector<char*> argv{const_cast<char*>(launch.program.c_str())};
        for (const auto& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        if (launch.environment) {
            std::vector<std::string> texts;
            for (const auto& [name, value] : *launch.environment)
                texts.push_back(name + "=" + value);
            std::vector<char*> envp;
            for (auto& t : texts)
                envp.push_back(t.data());
            envp.push_back(nullptr);
            execve(launch.program.c_str(), argv.data(), envp.data());
        } else {
            execv(launch.program.c_str(), argv.data());
        }
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readBytes(outPath), readBytes(errPath)};
}

using testing::pricedDrawTable;

// A temporary program folder holding a database of the table.
struct CliFolder {
    TempFolder work;
    std::string dir = work.folder();

    explicit CliFolder(const DrawTable& table) { test::seedDrawFile(files().database, table); }

    // The program's three files in the folder.
    DataFiles files() const { return dataFilesIn(work.path()); }

    // The tool on this folder: "--dir DIR" put in front of the arguments.
    CliResult run(std::vector<std::string> args) const {
        args.insert(args.begin(), {"--dir", dir});
        return runTool(work, args);
    }
};

} // namespace sorabito::test
