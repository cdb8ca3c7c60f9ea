// A response fed to the download's receiver through a fake transfer: chunks of any size, clock ticks, any
// status and end. Whatever arrives, a result carries either the exact bytes within the cap, or no bytes and a
// failure with its kind.
#include "platform/DownloadResponse.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

using namespace sorabito;

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider provider(data, size);
    DownloadLimits limits;
    limits.maxBytes = provider.ConsumeIntegralInRange<int64_t>(0, 4096);
    limits.stallTimeout = std::chrono::milliseconds(provider.ConsumeIntegralInRange<int>(1, 5000));
    limits.totalTimeout = std::chrono::milliseconds(provider.ConsumeIntegralInRange<int>(1, 10000));
    limits.lowSpeedBytes = provider.ConsumeIntegralInRange<int64_t>(0, 1000);
    limits.lowSpeedWindow = std::chrono::milliseconds(provider.ConsumeIntegralInRange<int>(0, 3000));
    const bool cancelAtEnd = provider.ConsumeBool();
    bool cancel = false;
    const auto start = DownloadClock::now();
    std::optional<DownloadClock::time_point> deadline;
    if (provider.ConsumeBool())
        deadline = start + std::chrono::milliseconds(provider.ConsumeIntegralInRange<int>(0, 10000));

    const int fd = ::memfd_create("body", MFD_CLOEXEC);
    if (fd < 0)
        return 0;
    ResponseReceiver receiver(fd, limits, start, deadline, [&cancel] { return cancel; });
    std::string sent;
    bool running = true;
    auto now = start;
    while (running && provider.remaining_bytes() > 4) {
        if (provider.ConsumeBool()) {
            const std::string chunk = provider.ConsumeRandomLengthString(512);
            running = receiver.accept(chunk);
            if (running)
                sent += chunk;
        } else {
            now += std::chrono::milliseconds(provider.ConsumeIntegralInRange<int>(0, 2000));
            running = receiver.tick(now);
        }
    }
    cancel = cancelAtEnd;
    if (running)
        running = receiver.tick(now);
    TransferEnd end;
    end.completed = provider.ConsumeBool();
    end.timedOut = provider.ConsumeBool();
    end.tooLarge = provider.ConsumeBool();
    end.httpStatus = provider.ConsumeIntegralInRange<long>(0, 999);
    end.detail = provider.ConsumeRemainingBytesAsString();

    const DownloadResult result = receiver.finish(end);
    ::close(fd);

    check(static_cast<int64_t>(sent.size()) <= limits.maxBytes);
    if (result.ok) {
        check(running && end.completed && !end.timedOut && !end.tooLarge);
        check(end.httpStatus >= 200 && end.httpStatus <= 299);
        check(result.bytes == sent);
        check(result.failure == DownloadFailure::None && result.error.empty());
    } else {
        check(result.bytes.empty());
        check(result.failure != DownloadFailure::None);
        check(!result.error.empty());
        check(running || result.failure == receiver.stoppedBy());
    }
    return 0;
}
