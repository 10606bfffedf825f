/*
 * Runs a tiny HTTP server inside the test process, so client code can be tried without a network.
 * The constructor opens the socket and starts the thread; that thread takes one connection at a
 * time, reads the request head, hands its first line to the reply function and sends back the raw
 * bytes it returns. The reply function runs on the server's thread, so state it shares with the
 * test needs synchronizing.
 */
#pragma once

// A small HTTP server on 127.0.0.1 for tests, on a thread of its own.

#include <arpa/inet.h>
#include <atomic>
#include <functional>
#include <netinet/in.h>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace md {

// A listening socket on 127.0.0.1 at a free port; closed on destruction.
inline int listenLocal(int& port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free one; getsockname() then tells which.
    a.sin_port = 0;
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    listen(fd, 8);
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
    // The caller owns the descriptor, as ~LocalServer shows by closing it.
    return fd;
}

// Answers each connection with what reply() makes of the request's first line;
// nullopt keeps the line open and silent.
class LocalServer {
public:
    using Reply = std::function<std::optional<std::string>(const std::string& requestLine)>;

    explicit LocalServer(Reply reply) : reply_(std::move(reply)) {
        fd_ = listenLocal(port_);
        thread_ = std::thread([this] { serve(); });
    }
    // The thread is joined before the socket is closed because serve() still uses it. The wait in
    // poll() lasts 20 ms, so an idle thread soon sees the flag.
    ~LocalServer() {
        stop_ = true;
        thread_.join();
        close(fd_);
    }
    // Requests served so far.
    std::atomic<int> requests{0};

    std::string url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    void serve() {
        std::vector<int> open;
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0)
                continue;
            const int c = accept(fd_, nullptr, nullptr);
            std::string req;
            char buf[1024];
            // The head may arrive in pieces, so reading goes on to the blank line that ends it.
            while (req.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = read(c, buf, sizeof buf);
                if (n <= 0)
                    break;
                req.append(buf, size_t(n));
            }
            ++requests;
            const auto answer = reply_(req.substr(0, req.find("\r\n")));
            if (!answer) {
                // Kept in a list, so silent connections stay open until the server stops.
                open.push_back(c);
                continue;
            }
            for (size_t sent = 0; sent < answer->size();) {
                // MSG_NOSIGNAL keeps a client that hangs up early from killing the process with
                // SIGPIPE.
                const ssize_t n =
                    send(c, answer->data() + sent, answer->size() - sent, MSG_NOSIGNAL);
                if (n <= 0)
                    break;
                sent += size_t(n);
            }
            close(c);
        }
        for (int c : open)
            close(c);
    }

    Reply reply_;
    int fd_ = -1, port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Without announce the length is left out, and the closing connection marks the end of the body.
inline std::string response(const std::string& status, const std::string& body,
                            bool announce = true) {
    std::string r = "HTTP/1.1 " + status + "\r\nConnection: close\r\n";
    if (announce)
        r += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    return r + "\r\n" + body;
}

} // namespace md
