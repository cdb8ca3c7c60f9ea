#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace sorabito::test {

struct HttpResponse {
    int status = 200;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers; // extra headers, such as Location
    std::chrono::milliseconds delay{0};                       // before the answer
    long stallAfter = -1;                      // >= 0: send the headers and this many body bytes, then nothing more
    bool noLength = false;                     // no Content-Length: the body ends when the connection closes
    std::chrono::milliseconds trickleEvery{0}; // > 0: the headers, then one body byte each time this passes
};

inline HttpResponse answer(int status, std::string body) {
    HttpResponse response;
    response.status = status;
    response.body = std::move(body);
    return response;
}
inline HttpResponse redirect(int status, std::string location) {
    HttpResponse response = answer(status, {});
    response.headers.emplace_back("Location", std::move(location));
    return response;
}
// Headers and the first `after` bytes of the body, then silence.
inline HttpResponse stalling(std::string body, long after) {
    HttpResponse response = answer(200, std::move(body));
    response.stallAfter = after;
    return response;
}
// The headers at once, then the body one byte at a time, `every` apart: never silent for long, never done.
inline HttpResponse trickling(std::string body, std::chrono::milliseconds every) {
    HttpResponse response = answer(200, std::move(body));
    response.trickleEvery = every;
    return response;
}
inline HttpResponse unsized(std::string body) {
    HttpResponse response = answer(200, std::move(body));
    response.noLength = true;
    return response;
}

struct SeenRequest {
    std::string target; // path and query as sent
    std::string head;   // the request line and the headers
    int connection = 0; // 1 for the first connection accepted, and so on
};

// A small HTTP/1.1 server on 127.0.0.1 (a free port) for tests and benchmarks: answers GET requests from a
// table of paths (the query is ignored for the lookup, 404 for an unknown path), keeps connections alive,
// and counts requests and connections. Each connection runs on a thread of its own.
class LocalHttpServer {
public:
    LocalHttpServer() {
        listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int yes = 1;
        ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        ::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listenFd_, 64);
        socklen_t length = sizeof address;
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        acceptThread_ = std::thread([this] { acceptLoop(); });
    }

    ~LocalHttpServer() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        acceptThread_.join();
        std::unique_lock<std::mutex> lock(mutex_);
        for (int fd : openFds_)
            ::shutdown(fd, SHUT_RDWR);
        wake_.wait(lock, [this] { return openFds_.empty(); });
        ::close(listenFd_);
    }

    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int port() const { return port_; }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    void serve(const std::string& path, HttpResponse response) {
        std::lock_guard<std::mutex> lock(mutex_);
        routes_[path] = std::move(response);
    }
    void remove(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex_);
        routes_.erase(path);
    }
    // Extra delay before every answer, as a distant server would add.
    void setDelay(std::chrono::milliseconds delay) {
        std::lock_guard<std::mutex> lock(mutex_);
        delay_ = delay;
    }
    // Extra delay once per new connection, as a TCP and TLS handshake with a distant server would add.
    void setConnectionDelay(std::chrono::milliseconds delay) {
        std::lock_guard<std::mutex> lock(mutex_);
        connectionDelay_ = delay;
    }
    // Called on the server's thread with each request, before it is answered.
    void onRequest(std::function<void(const SeenRequest&)> hook) {
        std::lock_guard<std::mutex> lock(mutex_);
        hook_ = std::move(hook);
    }

    int requestCount() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return static_cast<int>(seen_.size());
    }
    int connectionCount() const { return connections_.load(); }
    std::vector<SeenRequest> requests() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return seen_;
    }
    void clearRecord() {
        std::lock_guard<std::mutex> lock(mutex_);
        seen_.clear();
        connections_ = 0;
    }

private:
    bool stopping() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return stopping_;
    }

    void acceptLoop() {
        while (!stopping()) {
            pollfd p{listenFd_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0)
                continue;
            const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0)
                continue;
            const int number = ++connections_;
            std::lock_guard<std::mutex> lock(mutex_);
            openFds_.push_back(fd);
            // Detached: the destructor waits until every connection has closed its socket.
            std::thread([this, fd, number] { serveConnection(fd, number); }).detach();
        }
    }

    // Sleeps up to `span`; false when the server stops meanwhile.
    bool pause(std::chrono::milliseconds span) {
        std::unique_lock<std::mutex> lock(mutex_);
        return !wake_.wait_for(lock, span, [this] { return stopping_; });
    }

    static bool sendAll(int fd, const char* data, size_t size) {
        while (size > 0) {
            const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            data += n;
            size -= static_cast<size_t>(n);
        }
        return true;
    }

    // Reads one request head into `head`; false at the end of the connection.
    bool readHead(int fd, std::string& pending, std::string& head) {
        for (;;) {
            const size_t end = pending.find("\r\n\r\n");
            if (end != std::string::npos) {
                head = pending.substr(0, end);
                pending.erase(0, end + 4);
                return true;
            }
            if (stopping())
                return false;
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0)
                continue;
            char buffer[4096];
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                return false;
            pending.append(buffer, static_cast<size_t>(n));
        }
    }

    void serveConnection(int fd, int number) {
        std::string pending;
        std::string head;
        std::chrono::milliseconds handshake;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            handshake = connectionDelay_;
        }
        bool open = pause(handshake);
        while (open && readHead(fd, pending, head)) {
            SeenRequest request;
            request.head = head;
            request.connection = number;
            const size_t space = head.find(' ');
            request.target = head.substr(space + 1, head.find(' ', space + 1) - space - 1);
            const std::string path = request.target.substr(0, request.target.find('?'));

            HttpResponse response;
            std::function<void(const SeenRequest&)> hook;
            std::chrono::milliseconds delay;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                seen_.push_back(request);
                const auto it = routes_.find(path);
                if (it != routes_.end())
                    response = it->second;
                else
                    response = answer(404, "not found");
                hook = hook_;
                delay = delay_;
            }
            if (hook)
                hook(request);
            if (!pause(delay + response.delay))
                break;
            if (!respond(fd, response))
                break;
        }
        std::lock_guard<std::mutex> lock(mutex_);
        std::erase(openFds_, fd);
        ::close(fd);
        wake_.notify_all();
    }

    bool respond(int fd, const HttpResponse& response) {
        std::string text = "HTTP/1.1 " + std::to_string(response.status) + (response.status < 400 ? " OK" : " Error") +
                           "\r\nContent-Type: text/csv\r\n";
        for (const auto& [name, value] : response.headers)
            text += name + ": " + value + "\r\n";
        if (response.noLength)
            text += "Connection: close\r\n\r\n";
        else
            text += "Content-Length: " + std::to_string(response.body.size()) + "\r\n\r\n";
        if (response.trickleEvery.count() > 0) {
            if (!sendAll(fd, text.data(), text.size()))
                return false;
            for (const char byte : response.body)
                if (!pause(response.trickleEvery) || !sendAll(fd, &byte, 1))
                    return false;
            return true;
        }
        if (response.stallAfter >= 0) {
            text += response.body.substr(0, static_cast<size_t>(response.stallAfter));
            sendAll(fd, text.data(), text.size());
            while (pause(std::chrono::milliseconds(50))) {
                char probe;
                pollfd p{fd, POLLIN, 0};
                if (::poll(&p, 1, 0) > 0 && ::recv(fd, &probe, 1, MSG_PEEK) <= 0)
                    break; // the client gave up
            }
            return false;
        }
        text += response.body;
        return sendAll(fd, text.data(), text.size()) && !response.noLength;
    }

    int listenFd_ = -1;
    int port_ = 0;
    std::thread acceptThread_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::map<std::string, HttpResponse> routes_;
    std::chrono::milliseconds delay_{0};
    std::chrono::milliseconds connectionDelay_{0};
    std::function<void(const SeenRequest&)> hook_;
    std::vector<SeenRequest> seen_;
    std::atomic<int> connections_{0};
    std::vector<int> openFds_;
};

} // namespace sorabito::test
