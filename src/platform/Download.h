#pragma once

#include "platform/DownloadResponse.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace sorabito {

struct DownloadRequest {
    std::string url; // http or https only; an https address is never redirected to http
    // The body is held in an unnamed file in this folder (or a uniquely named one, removed as soon as it is
    // open), so nothing of it survives the call whatever happens to the process.
    std::string tempFolder;
    DownloadLimits limits;
    // The caller's overall deadline over many downloads: the transfer stops when it passes.
    std::optional<DownloadClock::time_point> deadline;
    // Asked every 100 ms or so during the transfer; true stops it at once (the user's cancel).
    std::function<bool()> cancelled;
    std::function<void()> whileWaiting; // called now and then during the transfer (keeps a window painting)
    // Opens the file the body goes to instead of the unnamed file (returns a descriptor the call then owns,
    // or -1 with errno set): a stand-in file system, such as /dev/full for a full disk.
    std::function<int()> openBodyFile;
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

// The protocols a redirect of this address may go to: "https" for an https address, "http,https" otherwise.
const char* allowedRedirectProtocols(const std::string& url);

} // namespace sorabito
