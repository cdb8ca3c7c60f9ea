#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace sorabito::cli {

// Runs the command line (without the program name) and returns the exit status: 0 success, 1 the command
// could not do its job, 2 a usage error.
int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace sorabito::cli
