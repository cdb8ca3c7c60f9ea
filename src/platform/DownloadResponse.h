#pragma once

#include "base/Fetch.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace sorabito {

// How the transport ended a transfer that no check of the receiver stopped.
struct TransferEnd {
    bool completed = false; // the transport finished without an error of its own
    bool timedOut = false;  // the transport's own timeout (a backstop for the receiver's checks)
    bool tooLarge = false;  // the transport saw a Content-Length above the cap
    long httpStatus = 0;
    DownloadFailure cause = DownloadFailure::Network; // why the transport failed, when it did
    std::string refusedScheme;                        // for RedirectRefused
    std::string detail;                               // the transport's words when it failed
};

// The handling of one response, apart from the transport that feeds it: body bytes go to a descriptor as they
// arrive, within the size cap; the clock checks (stall, speed, deadline, cancel) run on each tick; the end
// turns everything into a result, the body read back from the descriptor. The descriptor stays the caller's.
class ResponseReceiver {
public:
    ResponseReceiver(int fd, const DownloadLimits& limits, DownloadClock::time_point start,
                     std::optional<DownloadClock::time_point> deadline, std::function<bool()> cancelled);

    // Body bytes; false stops the transfer (too large, or the file would not take them).
    bool accept(std::string_view chunk);
    // A check between two reads of the transport; false stops the transfer.
    bool tick(DownloadClock::time_point now);
    // Why the receiver stopped the transfer, None while it did not.
    DownloadFailure stoppedBy() const { return stoppedBy_; }
    DownloadResult finish(const TransferEnd& end);

private:
    bool stop(DownloadFailure why);

    int fd_;
    DownloadLimits limits_;
    std::optional<DownloadClock::time_point> deadline_;
    std::function<bool()> cancelled_;
    DownloadClock::time_point start_;
    DownloadClock::time_point lastByte_;
    DownloadClock::time_point windowStart_;
    int64_t windowBytes_ = 0;
    int64_t received_ = 0;
    int writeError_ = 0;
    DownloadFailure stoppedBy_ = DownloadFailure::None;
};

} // namespace sorabito
