#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace sorabito {

using DownloadClock = std::chrono::steady_clock;

// Bounds that keep a dead, hanging, trickling or hostile server from holding the program for good.
struct DownloadLimits {
    std::chrono::milliseconds connectTimeout{10000};
    // No byte received for this long ends the transfer.
    std::chrono::milliseconds stallTimeout{30000};
    std::chrono::milliseconds totalTimeout{120000};
    // Fewer than `lowSpeedBytes` bytes a second, measured over each `lowSpeedWindow`, end the transfer: a server
    // trickling a byte now and then never stalls, but it must not hold a round for the whole total timeout.
    int64_t lowSpeedBytes = 64;
    std::chrono::milliseconds lowSpeedWindow{20000};
    int64_t maxBytes = 10 * 1024 * 1024; // a result file is a few kilobytes
    int maxRedirects = 3;
};

// Why a download brought nothing. Each kind has its own words for the user, so the real cause is named.
enum class DownloadFailure {
    None,
    Network,              // no connection, a TLS or protocol error
    HostNotFound,         // the server's name did not resolve
    UnsupportedAddress,   // the address is not http or https
    RedirectRefused,      // a redirect to another scheme, or from https to http: `refusedScheme`
    TooManyRedirects,     // more than maxRedirects: `redirectLimit`
    CertificateUntrusted, // the server's certificate could not be verified
    HttpStatus,           // the server answered with a status other than 2xx
    TooLarge,             // more than maxBytes
    Stalled,              // nothing arrived for stallTimeout
    TooSlow,              // below the minimum speed
    TimedOut,             // the transfer's own total timeout
    Deadline,             // the caller's overall deadline passed
    Cancelled,            // the user cancelled
    TemporaryFile,        // the body could not be held on disk (disk full, read-only folder, ...): `systemError`
};

struct DownloadResult {
    bool ok = false;
    std::string bytes;
    DownloadFailure failure = DownloadFailure::None;
    int systemError = 0; // errno, for TemporaryFile
    long httpStatus = 0;
    std::string refusedScheme; // the scheme of a refused redirect's address ("file", "http", ...), if known
    int redirectLimit = 0;     // for TooManyRedirects
    std::string error;         // the transport's own words, for diagnostics; empty on success
};

struct DownloadRequest {
    std::string url; // http or https only; an https address is never redirected to http
    // The body is held in an unnamed file in this folder (or a uniquely named one, removed as soon as it is
    // open), so nothing of it survives the call whatever happens to the process.
    std::filesystem::path tempFolder;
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

// How a file is fetched: a request value in, a result value out. The import is handed one, so that it needs
// no network library of its own.
using Fetch = std::function<DownloadResult(const DownloadRequest&)>;

} // namespace sorabito
