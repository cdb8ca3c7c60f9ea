// Whole-file reading of any content under any cap: a file within the cap comes back byte for byte, a larger
// one is refused with TooLarge and no bytes.
#include "base/DurableFile.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace sorabito;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider provider(data, size);
    const int64_t limit = provider.ConsumeIntegralInRange<int64_t>(0, 8192);
    const std::string content = provider.ConsumeRemainingBytesAsString();
    static const int fd = ::memfd_create("file", MFD_CLOEXEC);
    if (fd < 0 || ::ftruncate(fd, 0) != 0 ||
        ::pwrite(fd, content.data(), content.size(), 0) != static_cast<ssize_t>(content.size()))
        return 0;

    const ReadResult<std::string> read = readFileBytes("/proc/self/fd/" + std::to_string(fd), limit);
    if (static_cast<int64_t>(content.size()) <= limit) {
        if (!read || *read != content)
            std::abort();
    } else if (read || read.error().reason != FileFault::ExceedSize) {
        std::abort();
    }
    return 0;
}
