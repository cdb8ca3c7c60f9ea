// Any command line ending in "--help": the options are parsed in full, nothing runs (the help is shown or a
// usage error reported), and the exit status is 0 or 2.
#include "cli/Cli.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider provider(data, size);
    std::vector<std::string> args;
    while (provider.remaining_bytes() > 0 && args.size() < 24)
        args.push_back(provider.ConsumeRandomLengthString(24));
    // An option left without its value takes the first "--help"; the second is always a request for help.
    args.push_back("--help");
    args.push_back("--help");
    std::ostringstream out;
    std::ostringstream err;
    const int status = sorabito::cli::runCli(args, out, err);
    if (status != 0 && status != 2)
        std::abort();
    if (status == 0 && out.str().empty())
        std::abort();
    return 0;
}
