#include "platform/Download.h"

#include "base/TemporaryFile.h"
#include "base/Version.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <unistd.h>

namespace sorabito {

namespace {

void initialiseCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t writeBody(char* data, size_t size, size_t count, void* user) {
    auto* receiver = static_cast<ResponseReceiver*>(user);
    const size_t n = size * count;
    return receiver->accept(std::string_view(data, n)) ? n : 0; // a short count makes libcurl abort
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

// Seconds for libcurl's own low-speed backstop, at least 1.
long wholeSeconds(std::chrono::milliseconds span) {
    return std::max<long>(1, static_cast<long>((span.count() + 999) / 1000));
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

} // namespace

struct Downloader::Handle {
    // The multi handle keeps the connections between transfers and lets the loop below look at the clock and
    // the cancel flag every 100 ms, whatever the server does.
    CURLM* multi = nullptr;
    CURL* curl = nullptr;
    HeaderList headers;
};

std::string downloadUserAgent() {
    return "SorabitoL6/" + std::string(kProgramVersion) + " (LOTO 6 result import; libcurl)";
}

const char* allowedRedirectProtocols(const std::string& url) {
    std::string scheme = url.substr(0, url.find(':'));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return scheme == "https" ? "https" : "http,https";
}

std::string schemeOf(const std::string& url) {
    constexpr size_t kLongest = 16; // the name goes into a message: a hostile server's long text does not
    const size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0 || colon > kLongest)
        return {};
    std::string scheme;
    for (const unsigned char c : url.substr(0, colon)) {
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.')
            return {};
        scheme += static_cast<char>(std::tolower(c));
    }
    return std::isalpha(static_cast<unsigned char>(scheme[0])) ? scheme : std::string();
}

DownloadFailure transportFailure(int curlCode, long httpStatus) {
    switch (static_cast<CURLcode>(curlCode)) {
    case CURLE_UNSUPPORTED_PROTOCOL:
        return httpStatus >= 300 && httpStatus <= 399 ? DownloadFailure::RedirectRefused
                                                      : DownloadFailure::UnsupportedAddress;
    case CURLE_TOO_MANY_REDIRECTS:
        return DownloadFailure::TooManyRedirects;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        return DownloadFailure::CertificateUntrusted;
    case CURLE_COULDNT_RESOLVE_HOST:
        return DownloadFailure::HostNotFound;
    case CURLE_OPERATION_TIMEDOUT:
        return DownloadFailure::TimedOut;
    case CURLE_FILESIZE_EXCEEDED:
        return DownloadFailure::TooLarge;
    default:
        return DownloadFailure::Network;
    }
}

Downloader::Downloader(bool reuseConnection) : handle_(std::make_unique<Handle>()), reuseConnection_(reuseConnection) {
    initialiseCurl();
    handle_->multi = curl_multi_init();
    handle_->curl = curl_easy_init();
}

Downloader::~Downloader() {
    if (handle_->curl)
        curl_easy_cleanup(handle_->curl);
    if (handle_->multi)
        curl_multi_cleanup(handle_->multi);
}

DownloadResult Downloader::downloadToText(const DownloadRequest& request) {
    DownloadResult result;
    CURL* curl = handle_->curl;
    CURLM* multi = handle_->multi;
    if (!curl || !multi) {
        result.failure = DownloadFailure::Network;
        result.error = "libcurl could not be initialised";
        return result;
    }
    TemporaryFile body;
    if (request.openBodyFile) {
        body.fd = request.openBodyFile();
        body.error = body.fd < 0 ? errno : 0;
    } else {
        body = openAnonymousFile(request.tempFolder, "download");
    }
    if (body.fd < 0) {
        result.failure = DownloadFailure::TemporaryFile;
        result.systemError = body.error;
        result.error =
            "cannot create a temporary file in " + request.tempFolder.string() + ": " + std::strerror(body.error);
        return result;
    }
    const Descriptor bodyFile(body.fd);

    const auto start = DownloadClock::now();
    ResponseReceiver receiver(bodyFile.get(), request.limits, start, request.deadline, request.cancelled);
    char errorText[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, allowedRedirectProtocols(request.url));
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(request.limits.maxRedirects));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.limits.connectTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.limits.totalTimeout.count()));
    // libcurl's own low-speed check backs up the receiver's finer one.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT,
                     static_cast<long>(std::max<int64_t>(1, request.limits.lowSpeedBytes)));
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, wholeSeconds(request.limits.lowSpeedWindow) + 1);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.limits.maxBytes));
    curl_easy_setopt(curl, CURLOPT_USERAGENT, downloadUserAgent().c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, handle_->headers.list);
    curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, reuseConnection_ ? 0L : 1L);
    curl_easy_setopt(curl, CURLOPT_FRESH_CONNECT, reuseConnection_ ? 0L : 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &receiver);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);

    TransferEnd end;
    CURLcode code = CURLE_OK;
    bool done = false;
    if (curl_multi_add_handle(multi, curl) != CURLM_OK) {
        end.detail = "libcurl could not start the transfer";
    } else {
        for (;;) {
            int running = 0;
            if (curl_multi_perform(multi, &running) != CURLM_OK)
                break;
            if (running == 0) {
                int left = 0;
                while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
                    if (message->msg == CURLMSG_DONE && message->easy_handle == curl) {
                        code = message->data.result;
                        done = true;
                    }
                }
                break;
            }
            if (request.whileWaiting)
                request.whileWaiting();
            if (!receiver.tick(DownloadClock::now()))
                break;
            // Returns early on activity and on a signal (Ctrl+C), so both are seen at once.
            curl_multi_poll(multi, nullptr, 0, 100, nullptr);
        }
        curl_multi_remove_handle(multi, curl);
    }
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &end.httpStatus);

    end.completed = done && code == CURLE_OK;
    end.timedOut = done && code == CURLE_OPERATION_TIMEDOUT;
    end.tooLarge = done && code == CURLE_FILESIZE_EXCEEDED;
    if (done && code != CURLE_OK) {
        end.detail = errorText[0] ? errorText : curl_easy_strerror(code);
        end.cause = transportFailure(code, end.httpStatus);
        if (end.cause == DownloadFailure::RedirectRefused) {
            const char* target = nullptr;
            if (curl_easy_getinfo(curl, CURLINFO_EFFECTIVE_URL, &target) == CURLE_OK && target)
                end.refusedScheme = schemeOf(target);
        }
    } else if (!done && end.detail.empty())
        end.detail = "transfer did not finish";
    return receiver.finish(end);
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
