#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace sorabito::test {

// An https server on 127.0.0.1 (a free port) with a self-signed certificate no one trusts: `openssl s_server`
// started by the test, in `folder` (where its key and certificate are made). `port()` is 0 when openssl is not
// there to start.
class LocalTlsServer {
public:
    explicit LocalTlsServer(const std::string& folder) {
        const std::string key = folder + "tls-key.pem", certificate = folder + "tls-cert.pem";
        const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 -days 1 -keyout '" +
                                 key + "' -out '" + certificate + "' >/dev/null 2>&1";
        if (std::system(make.c_str()) != 0)
            return;
        int out[2];
        if (::pipe2(out, O_CLOEXEC) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, STDERR_FILENO);
            ::execlp("openssl", "openssl", "s_server", "-accept", "127.0.0.1:0", "-cert", certificate.c_str(), "-key",
                     key.c_str(), "-www", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        // The server names its port on its first lines: "ACCEPT 127.0.0.1:44777".
        // The pipe stays open while the server runs, so that what it prints later never ends it.
        lines_ = ::fdopen(out[0], "r");
        if (!lines_) {
            ::close(out[0]);
            return;
        }
        char line[256];
        while (port_ == 0 && std::fgets(line, sizeof line, lines_))
            std::sscanf(line, "ACCEPT 127.0.0.1:%d", &port_);
    }
    ~LocalTlsServer() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        if (lines_)
            std::fclose(lines_);
    }
    LocalTlsServer(const LocalTlsServer&) = delete;
    LocalTlsServer& operator=(const LocalTlsServer&) = delete;

    int port() const { return port_; }
    std::string url(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(port_) + path; }

private:
    pid_t pid_ = -1;
    FILE* lines_ = nullptr;
    int port_ = 0;
};

} // namespace sorabito::test
