#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace sorabito {

// Bounds that keep a dead, hanging or hostile server from holding the program for good.
struct DownloadLimits {
    std::chrono::milliseconds connectTimeout{10000};
    // No byte received for this long ends the transfer.
    std::chrono::milliseconds stallTimeout{30000};
    std::chrono::milliseconds totalTimeout{120000};
    int64_t maxBytes = 10 * 1024 * 1024; // a result file is a few kilobytes
    int maxRedirects = 3;
};

struct DownloadRequest {
    std::string url;      // http or https only
    std::string tempFile; // the body is written here, and the file is deleted before the call returns
    DownloadLimits limits;
    std::function<void()> whileWaiting; // called now and then during the transfer (keeps a window painting)
};

struct DownloadResult {
    bool ok = false;
    std::string bytes;
    std::string error; // why it failed, for diagnostics; empty on success
};

// How a file is fetched: a request value in, a result value out. The import is handed one, so that it needs
// no network library of its own.
using Fetch = std::function<DownloadResult(const DownloadRequest&)>;

} // namespace sorabito
