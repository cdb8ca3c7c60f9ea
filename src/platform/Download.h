#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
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

// Downloads over one libcurl handle, so that successive requests to the same server reuse its connection
// (keep-alive). Certificates are verified, nothing is served from a cache, and the program names itself in
// the User-Agent. Not thread-safe: one downloader per thread.
class Downloader {
public:
    explicit Downloader(bool reuseConnection = true);
    ~Downloader();
    Downloader(const Downloader&) = delete;
    Downloader& operator=(const Downloader&) = delete;

    DownloadResult downloadToText(const DownloadRequest& request);

private:
    struct Handle;
    std::unique_ptr<Handle> handle_;
    bool reuseConnection_;
};

// One download on a connection of its own.
DownloadResult downloadToText(const DownloadRequest& request);

// The User-Agent sent with every request.
std::string downloadUserAgent();

} // namespace sorabito
