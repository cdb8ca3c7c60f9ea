#pragma once

#include "base/Fetch.h"

#include <memory>
#include <string>

namespace sorabito {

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

// A fetch over one downloader of its own, so that the files of one import share a connection when
// `reuseConnection` holds.
Fetch downloaderFetch(bool reuseConnection = true);

// The User-Agent sent with every request.
std::string downloadUserAgent();

} // namespace sorabito
