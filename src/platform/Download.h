#pragma once

#include "platform/DownloadResponse.h"

#include <memory>
#include <optional>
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

// The protocols a redirect of this address may go to: "https" for an https address, "http,https" otherwise.
const char* allowedRedirectProtocols(const std::string& url);

// The named cause of a transfer libcurl ended with `curlCode` (a CURLcode other than CURLE_OK) after the
// answer `httpStatus` (0 before any): a protocol refused after a redirect answer is a refused redirect, before
// any answer an address that is neither http nor https.
DownloadFailure transportFailure(int curlCode, long httpStatus);

// The scheme of an address, lowercase ("file" of "FILE:///etc/passwd"); empty when it has none that reads as one.
std::string schemeOf(const std::string& url);

} // namespace sorabito
