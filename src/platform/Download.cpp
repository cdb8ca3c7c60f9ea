#include "platform/Download.h"

#include "base/Version.h"

#include <curl/curl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace sorabito {

namespace {

using Clock = std::chrono::steady_clock;

void initialiseCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Opens the temporary file and at once removes its name, so the body lives only behind our descriptor: no
// file survives the download whatever happens, and a second program downloading in the same folder gets a
// file of its own. O_EXCL keeps two programs from sharing one; a name left by a crash is removed first.
int openTemporaryFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) {
        ::unlink(path.c_str());
        fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    }
    if (fd >= 0)
        ::unlink(path.c_str());
    return fd;
}

bool readBack(int fd, std::string& bytes) {
    if (::lseek(fd, 0, SEEK_SET) != 0)
        return false;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0)
            return true;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.append(buffer, static_cast<size_t>(n));
    }
}

struct Transfer {
    int fd = -1;
    int64_t received = 0;
    int64_t maxBytes = 0;
    bool tooLarge = false;
    bool writeFailed = false;
    bool stalled = false;
    std::chrono::milliseconds stallTimeout{};
    Clock::time_point lastActivity = Clock::now();
    curl_off_t lastReceived = -1;
    const std::function<void()>* whileWaiting = nullptr;
};

size_t writeBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t->received + static_cast<int64_t>(n) > t->maxBytes) {
        t->tooLarge = true;
        return 0; // a short count makes libcurl abort the transfer
    }
    size_t written = 0;
    while (written < n) {
        const ssize_t w = ::write(t->fd, data + written, n - written);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0) {
            t->writeFailed = true;
            return 0;
        }
        written += static_cast<size_t>(w);
    }
    t->received += static_cast<int64_t>(n);
    t->lastActivity = Clock::now();
    return n;
}

// libcurl calls this at least once a second, also while nothing arrives.
int onProgress(void* user, curl_off_t, curl_off_t received, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    const auto now = Clock::now();
    if (received != t->lastReceived) {
        t->lastReceived = received;
        t->lastActivity = now;
    }
    if (t->whileWaiting && *t->whileWaiting)
        (*t->whileWaiting)();
    if (now - t->lastActivity > t->stallTimeout) {
        t->stalled = true;
        return 1;
    }
    return 0;
}

struct HeaderList {
    curl_slist* list = nullptr;
    HeaderList() {
        list = curl_slist_append(list, "Cache-Control: no-cache");
        list = curl_slist_append(list, "Pragma: no-cache");
    }
    ~HeaderList() { curl_slist_free_all(list); }
    HeaderList(const HeaderList&) = delete;
    HeaderList& operator=(const HeaderList&) = delete;
};

} // namespace

struct Downloader::Handle {
    CURL* curl = nullptr;
    HeaderList headers;
};

std::string downloadUserAgent() {
    return "SorabitoL6/" + std::string(kProgramVersion) + " (LOTO 6 result import; libcurl)";
}

Downloader::Downloader(bool reuseConnection) : handle_(std::make_unique<Handle>()), reuseConnection_(reuseConnection) {
    initialiseCurl();
    handle_->curl = curl_easy_init();
}

Downloader::~Downloader() {
    if (handle_->curl)
        curl_easy_cleanup(handle_->curl);
}

DownloadResult Downloader::downloadToText(const DownloadRequest& request) {
    DownloadResult result;
    CURL* curl = handle_->curl;
    if (!curl) {
        result.error = "libcurl could not be initialised";
        return result;
    }
    const int fd = openTemporaryFile(request.tempFile);
    if (fd < 0) {
        result.error = "cannot create the temporary file " + request.tempFile + ": " + std::strerror(errno);
        return result;
    }

    Transfer transfer;
    transfer.fd = fd;
    transfer.maxBytes = request.limits.maxBytes;
    transfer.stallTimeout = request.limits.stallTimeout;
    transfer.whileWaiting = &request.whileWaiting;
    char errorText[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(request.limits.maxRedirects));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.limits.connectTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.limits.totalTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.limits.maxBytes));
    curl_easy_setopt(curl, CURLOPT_USERAGENT, downloadUserAgent().c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, handle_->headers.list);
    curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, reuseConnection_ ? 0L : 1L);
    curl_easy_setopt(curl, CURLOPT_FRESH_CONNECT, reuseConnection_ ? 0L : 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);

    const CURLcode code = curl_easy_perform(curl);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);

    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        result.error = "response larger than " + std::to_string(request.limits.maxBytes) + " bytes";
    } else if (transfer.stalled) {
        result.error = "no data for " + std::to_string(request.limits.stallTimeout.count()) + " ms";
    } else if (transfer.writeFailed) {
        result.error = "cannot write the temporary file " + request.tempFile;
    } else if (code != CURLE_OK) {
        result.error = errorText[0] ? errorText : curl_easy_strerror(code);
    } else if (status < 200 || status > 299) {
        result.error = "HTTP status " + std::to_string(status);
    } else if (!readBack(fd, result.bytes)) {
        result.error = "cannot read the temporary file " + request.tempFile;
    } else {
        result.ok = true;
    }
    ::close(fd);
    if (!result.ok)
        result.bytes.clear();
    return result;
}

DownloadResult downloadToText(const DownloadRequest& request) {
    Downloader downloader(false);
    return downloader.downloadToText(request);
}

Fetch downloaderFetch(bool reuseConnection) {
    auto downloader = std::make_shared<Downloader>(reuseConnection);
    return [downloader](const DownloadRequest& request) { return downloader->downloadToText(request); };
}

} // namespace sorabito
