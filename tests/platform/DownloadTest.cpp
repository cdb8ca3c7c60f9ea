#include "platform/Download.h"
#include "support/LocalHttpServer.h"
#include "support/LocalTlsServer.h"
#include "support/TempFolder.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <functional>

namespace sorabito {
namespace {

using namespace std::chrono_literals;
using test::answer;
using test::LocalHttpServer;
using test::readBytes;
using test::redirect;
using test::stalling;
using test::TempFolder;
using test::unsized;
using test::writeBytes;

const std::string kRealFile = SORABITO_REAL_DATA_DIR "/official/A1022158.CSV";

class DownloadTest : public ::testing::Test {
protected:
    DownloadRequest requestFor(const std::string& url) const {
        DownloadRequest request;
        request.url = url;
        request.tempFolder = folder.folder();
        request.limits.connectTimeout = 2000ms;
        request.limits.stallTimeout = 1000ms;
        request.limits.totalTimeout = 60000ms;
        return request;
    }
    // Anything the download left in its folder besides what the test put there.
    bool temporaryFileLeft() const {
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            if (entry.path().filename() != "local.csv")
                return true;
        return false;
    }

    TempFolder folder;
    LocalHttpServer server;
};

TEST_F(DownloadTest, BringsTheBytesUnchangedAndNamesTheProgram) {
    const std::string bytes = readBytes(kRealFile);
    server.serve("/A1022158.CSV", answer(200, bytes));

    const DownloadResult result = downloadToText(requestFor(server.url("/A1022158.CSV")));

    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_TRUE(result.bytes == bytes);
    EXPECT_TRUE(result.error.empty());
    const std::string head = server.requests().at(0).head;
    EXPECT_NE(head.find("User-Agent: " + downloadUserAgent()), std::string::npos) << head;
    EXPECT_NE(head.find("Cache-Control: no-cache"), std::string::npos);
    EXPECT_NE(head.find("Pragma: no-cache"), std::string::npos);
    EXPECT_FALSE(temporaryFileLeft());
}

TEST_F(DownloadTest, OneDownloaderKeepsItsConnection) {
    server.serve("/a", answer(200, "a"));
    for (const bool reuse : {true, false}) {
        SCOPED_TRACE(reuse ? "reused" : "fresh");
        server.clearRecord();
        Downloader downloader(reuse);
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(downloader.downloadToText(requestFor(server.url("/a"))).ok);
        EXPECT_EQ(server.requestCount(), 3);
        EXPECT_EQ(server.connectionCount(), reuse ? 1 : 3);
    }
}

TEST_F(DownloadTest, ResponsesUpToTheCapAreKept) {
    server.serve("/exact", answer(200, std::string(1000, 'x')));
    server.serve("/exact-unsized", unsized(std::string(1000, 'x')));
    for (const char* path : {"/exact", "/exact-unsized"}) {
        DownloadRequest request = requestFor(server.url(path));
        request.limits.maxBytes = 1000;
        const DownloadResult result = downloadToText(request);
        EXPECT_TRUE(result.ok) << path << ": " << result.error;
        EXPECT_EQ(result.bytes.size(), 1000u);
    }
}

TEST_F(DownloadTest, FailuresGiveNoBytesAndLeaveNoFile) {
    const int closedPort = [] {
        LocalHttpServer gone;
        return gone.port();
    }();
    const std::string local = folder.file("local.csv");
    writeBytes(local, "a file the program must not read through a download");
    server.serve("/missing", answer(404, "not here"));
    server.serve("/error", answer(500, "oops"));
    server.serve("/big", answer(200, std::string(1001, 'x')));
    server.serve("/big-unsized", unsized(std::string(1001, 'x')));
    server.serve("/stall-head", stalling("abc", 0));
    server.serve("/stall-body", stalling(std::string(500, 'x'), 100));
    server.serve("/to-file", redirect(302, "file://" + local));
    server.serve("/r1", redirect(302, "/r2"));
    server.serve("/r2", redirect(302, "/r3"));
    server.serve("/r3", redirect(302, "/r4"));
    server.serve("/r4", redirect(302, "/ok"));
    server.serve("/ok", answer(200, "ok"));

    struct Case {
        std::string url;
        const char* why;
    };
    const std::vector<Case> cases = {
        {server.url("/missing"), "HTTP status 404"},
        {server.url("/error"), "HTTP status 500"},
        {server.url("/big"), "larger than 1000 bytes"},
        {server.url("/big-unsized"), "larger than 1000 bytes"},
        {server.url("/stall-head"), "no data for 1000 ms"},
        {server.url("/stall-body"), "no data for 1000 ms"},
        {server.url("/to-file"), ""},
        {server.url("/r1"), ""}, // four redirects, one more than allowed
        {"http://127.0.0.1:" + std::to_string(closedPort) + "/x", ""},
        {"file://" + local, ""},
        {"ftp://127.0.0.1:" + std::to_string(server.port()) + "/ok", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        DownloadRequest request = requestFor(c.url);
        request.limits.maxBytes = 1000;
        const auto started = std::chrono::steady_clock::now();

        const DownloadResult result = downloadToText(request);

        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.bytes.empty());
        EXPECT_FALSE(result.error.empty());
        EXPECT_NE(result.error.find(c.why), std::string::npos) << result.error;
        // A stalled server is given up on after the stall time, long before the overall limit.
        EXPECT_LT(std::chrono::steady_clock::now() - started, 20s);
        EXPECT_FALSE(temporaryFileLeft());
    }
    EXPECT_TRUE(downloadToText(requestFor(server.url("/r2"))).ok); // three redirects are followed
}

TEST_F(DownloadTest, TemporaryFileProblemsAreReportedWithTheirCause) {
    server.serve("/a", answer(200, std::string(5000, 'x')));

    DownloadRequest nowhere = requestFor(server.url("/a"));
    nowhere.tempFolder = folder.file("no-such-folder");
    const DownloadResult missing = downloadToText(nowhere);
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.failure, DownloadFailure::TemporaryFile);
    EXPECT_EQ(missing.systemError, ENOENT);

    // A full disk: every write of the body fails with ENOSPC, as /dev/full does.
    DownloadRequest full = requestFor(server.url("/a"));
    full.openBodyFile = [] { return ::open("/dev/full", O_RDWR | O_CLOEXEC); };
    const DownloadResult diskFull = downloadToText(full);
    EXPECT_FALSE(diskFull.ok);
    EXPECT_TRUE(diskFull.bytes.empty());
    EXPECT_EQ(diskFull.failure, DownloadFailure::TemporaryFile);
    EXPECT_EQ(diskFull.systemError, ENOSPC);
    EXPECT_FALSE(temporaryFileLeft());
}

TEST_F(DownloadTest, TricklingServerIsCutByTheSpeedLimitTheDeadlineAndCancel) {
    server.serve("/trickle", test::trickling(std::string(10000, 'x'), 100ms));
    struct Case {
        const char* name;
        DownloadFailure expected;
        std::function<void(DownloadRequest&)> set;
    };
    const std::vector<Case> cases = {
        {"speed", DownloadFailure::TooSlow,
         [](DownloadRequest& r) {
             r.limits.lowSpeedBytes = 100; // 10 bytes a second arrive
             r.limits.lowSpeedWindow = 500ms;
         }},
        {"deadline", DownloadFailure::Deadline,
         [](DownloadRequest& r) { r.deadline = std::chrono::steady_clock::now() + 500ms; }},
        {"cancel", DownloadFailure::Cancelled,
         [](DownloadRequest& r) {
             const auto at = std::chrono::steady_clock::now() + 500ms;
             r.cancelled = [at] { return std::chrono::steady_clock::now() >= at; };
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DownloadRequest request = requestFor(server.url("/trickle"));
        request.limits.stallTimeout = 30000ms; // bytes keep coming: the stall check never fires
        request.limits.lowSpeedWindow = 60000ms;
        c.set(request);
        const auto started = std::chrono::steady_clock::now();

        const DownloadResult result = downloadToText(request);

        const auto took = std::chrono::steady_clock::now() - started;
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.failure, c.expected) << result.error;
        EXPECT_TRUE(result.bytes.empty());
        // Half a second to the limit, then less than a second to stop.
        EXPECT_LT(took, 1500ms);
        EXPECT_GE(took, 450ms);
        EXPECT_FALSE(temporaryFileLeft());
    }
}

// Each refusal keeps its own cause, so that the user is told which rule stopped the download.
TEST_F(DownloadTest, RefusedRedirectsAndTooManyRedirectsAreNamed) {
    const std::string local = folder.file("local.csv");
    writeBytes(local, "a file the program must not read through a download");
    const std::string port = std::to_string(server.port());
    server.serve("/r1", redirect(302, "/r2"));
    server.serve("/r2", redirect(302, "/r3"));
    server.serve("/r3", redirect(302, "/r4"));
    server.serve("/r4", redirect(302, "/ok"));
    server.serve("/ok", answer(200, "ok"));
    struct Case {
        std::string target; // where /away redirects to; empty: the address itself is fetched
        std::string url;
        DownloadFailure failure;
        std::string scheme;
        int limit;
    };
    const std::vector<Case> cases = {
        {"file://" + local, "", DownloadFailure::RedirectRefused, "file", 0},
        {"ftp://127.0.0.1:" + port + "/ok", "", DownloadFailure::RedirectRefused, "ftp", 0},
        {"gopher://127.0.0.1:" + port + "/ok", "", DownloadFailure::RedirectRefused, "gopher", 0},
        {"dict://127.0.0.1:" + port + "/ok", "", DownloadFailure::RedirectRefused, "dict", 0},
        {"FILE://" + local, "", DownloadFailure::RedirectRefused, "file", 0},
        {"", server.url("/r1"), DownloadFailure::TooManyRedirects, "", 3}, // four redirects, one more than allowed
        {"", "file://" + local, DownloadFailure::UnsupportedAddress, "", 0},
        {"", "ftp://127.0.0.1:" + port + "/ok", DownloadFailure::UnsupportedAddress, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target + c.url);
        if (!c.target.empty())
            server.serve("/away", redirect(302, c.target));

        const DownloadResult result = downloadToText(requestFor(c.url.empty() ? server.url("/away") : c.url));

        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.bytes.empty());
        EXPECT_EQ(result.failure, c.failure) << result.error;
        EXPECT_EQ(result.refusedScheme, c.scheme) << result.error;
        EXPECT_EQ(result.redirectLimit, c.limit);
        EXPECT_FALSE(temporaryFileLeft());
    }
}

// A site whose certificate no authority signed: the download stops before any byte, named as such.
TEST_F(DownloadTest, AnUntrustedCertificateIsNamed) {
    test::LocalTlsServer site(folder.folder());
    if (site.port() == 0)
        GTEST_SKIP() << "openssl is not there to serve https";

    const DownloadResult result = downloadToText(requestFor(site.url("/A1022158.CSV")));

    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.bytes.empty());
    EXPECT_EQ(result.failure, DownloadFailure::CertificateUntrusted) << result.error;
}

// The causes libcurl reports, as the download names them. An https site redirecting to http cannot be served
// here without a certificate the test would have to make trusted, so the downgrade is pinned at the mapping:
// libcurl refuses the http protocol after the redirect answer (the https address allows only https).
TEST(DownloadFailureMapping, LibcurlCodesMapToNamedCauses) {
    struct Case {
        CURLcode code;
        long status;
        DownloadFailure failure;
    };
    const std::vector<Case> cases = {
        {CURLE_UNSUPPORTED_PROTOCOL, 302, DownloadFailure::RedirectRefused}, // file, ftp, ..., https -> http
        {CURLE_UNSUPPORTED_PROTOCOL, 301, DownloadFailure::RedirectRefused},
        {CURLE_UNSUPPORTED_PROTOCOL, 0, DownloadFailure::UnsupportedAddress},
        {CURLE_TOO_MANY_REDIRECTS, 302, DownloadFailure::TooManyRedirects},
        {CURLE_PEER_FAILED_VERIFICATION, 0, DownloadFailure::CertificateUntrusted},
        {CURLE_SSL_ISSUER_ERROR, 0, DownloadFailure::CertificateUntrusted},
        {CURLE_COULDNT_RESOLVE_HOST, 0, DownloadFailure::HostNotFound},
        {CURLE_COULDNT_CONNECT, 0, DownloadFailure::Network},
        {CURLE_SSL_CONNECT_ERROR, 0, DownloadFailure::Network},
        {CURLE_OPERATION_TIMEDOUT, 0, DownloadFailure::TimedOut},
        {CURLE_FILESIZE_EXCEEDED, 200, DownloadFailure::TooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(curl_easy_strerror(c.code));
        EXPECT_EQ(transportFailure(c.code, c.status), c.failure);
    }
    const std::vector<std::pair<std::string, std::string>> schemes = {
        {"http://127.0.0.1/a", "http"},
        {"HTTPS://x/", "https"},
        {"file:///etc/passwd", "file"},
        {"gopher://h/", "gopher"},
        {"/relative", ""},
        {"://x", ""},
        {"a-very-long-scheme-name-indeed://x", ""},
        {"fi le://x", ""},
        {"1abc://x", ""},
    };
    for (const auto& [url, scheme] : schemes)
        EXPECT_EQ(schemeOf(url), scheme) << url;
}

TEST(DownloadRedirects, HttpsIsNeverRedirectedToHttp) {
    EXPECT_STREQ(allowedRedirectProtocols("https://www.example.jp/a.csv"), "https");
    EXPECT_STREQ(allowedRedirectProtocols("HTTPS://www.example.jp/a.csv"), "https");
    EXPECT_STREQ(allowedRedirectProtocols("http://www.example.jp/a.csv"), "http,https");
}

TEST_F(DownloadTest, WaitingHookRunsWhileTheServerIsSlow) {
    server.serve("/slow", answer(200, "late"));
    server.setDelay(300ms);
    DownloadRequest request = requestFor(server.url("/slow"));
    int calls = 0;
    request.whileWaiting = [&calls] { ++calls; };

    EXPECT_TRUE(downloadToText(request).ok);
    EXPECT_GT(calls, 0);
}

} // namespace
} // namespace sorabito
