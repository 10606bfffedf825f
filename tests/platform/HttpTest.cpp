// HTTP over libcurl against servers on this machine: a closed port, a served
// body, one that runs past the cap and one that never answers.

#include "platform/net/CurlHttp.hpp"
#include "platform/net/OpenHttp.hpp"

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace md {

namespace {

using Clock = std::chrono::steady_clock;

// A listening socket on 127.0.0.1 at a free port; closed on destruction.
int listenLocal(int& port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    listen(fd, 8);
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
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
    ~LocalServer() {
        stop_ = true;
        thread_.join();
        close(fd_);
    }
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
            while (req.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = read(c, buf, sizeof buf);
                if (n <= 0)
                    break;
                req.append(buf, size_t(n));
            }
            const auto answer = reply_(req.substr(0, req.find("\r\n")));
            if (!answer) {
                open.push_back(c);
                continue;
            }
            for (size_t sent = 0; sent < answer->size();) {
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

std::string response(const std::string& status, const std::string& body, bool announce = true) {
    std::string r = "HTTP/1.1 " + status + "\r\nConnection: close\r\n";
    if (announce)
        r += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    return r + "\r\n" + body;
}

// Polls like the frame loop does until n answers came or the limit passed.
std::vector<HttpAnswer> answers(Http& http, size_t n, std::chrono::milliseconds limit) {
    std::vector<HttpAnswer> got;
    const auto end = Clock::now() + limit;
    while (got.size() < n && Clock::now() < end) {
        for (auto& a : http.poll())
            got.push_back(std::move(a));
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return got;
}

} // namespace

TEST(Http, TheGameGetsRealHttp) {
    EXPECT_NE(dynamic_cast<CurlHttp*>(openHttp().get()), nullptr);
}

TEST(Http, UnreachableOrRefusedAddressesFailFastWithNoBody) {
    int port = 0;
    close(listenLocal(port)); // nobody listens there now
    const std::string closed = "127.0.0.1:" + std::to_string(port);
    auto http = CurlHttp::create({.connectTimeoutMs = 10000, .totalTimeoutMs = 20000});
    ASSERT_TRUE(http);
    for (const std::string& url : {"http://" + closed + "/", "https://" + closed + "/",
                                   std::string("file:///etc/hostname"), "ftp://" + closed + "/"}) {
        SCOPED_TRACE(url);
        const int id = http->get(url);
        const auto got = answers(*http, 1, std::chrono::seconds(5)); // far below the time-outs
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].id, id);
        EXPECT_FALSE(got[0].ok);
        EXPECT_EQ(got[0].status, 0);
        EXPECT_EQ(got[0].body, "");
    }
}

TEST(Http, EachRequestGetsItsOwnBodyWhateverTheStatus) {
    LocalServer server([](const std::string& line) -> std::optional<std::string> {
        if (line.starts_with("GET /MDVersions/version.ini "))
            return response("200 OK", "[StableVersion]\ncurrentLastVersion=\"0.01.00\"\n");
        return response("404 Not Found", "<html>no such page</html>");
    });
    auto http = CurlHttp::create();
    ASSERT_TRUE(http);
    const int manifest = http->get(server.url("/MDVersions/version.ini"));
    const int missing = http->get(server.url("/nothing"));
    EXPECT_NE(manifest, missing);
    EXPECT_TRUE(http->poll().empty()) << "answers come on a later frame, not inside get";

    auto got = answers(*http, 2, std::chrono::seconds(10));
    ASSERT_EQ(got.size(), 2u);
    if (got[0].id != manifest)
        std::swap(got[0], got[1]);
    EXPECT_EQ(got[0].id, manifest);
    EXPECT_TRUE(got[0].ok);
    EXPECT_EQ(got[0].status, 200);
    EXPECT_EQ(got[0].body, "[StableVersion]\ncurrentLastVersion=\"0.01.00\"\n");
    EXPECT_EQ(got[1].id, missing);
    EXPECT_TRUE(got[1].ok); // the transfer worked; judging the status is the caller's
    EXPECT_EQ(got[1].status, 404);
    EXPECT_EQ(got[1].body, "<html>no such page</html>");
    EXPECT_EQ(http->inFlight(), 0u);
}

TEST(Http, BodiesPastTheCapFailWhetherOrNotTheyAnnounceTheirLength) {
    struct Case {
        size_t size;
        bool announce, ok;
    };
    const Case cases[] = {
        {1000, true, true},   {1000, false, true},   {1001, true, false},
        {1001, false, false}, {200000, true, false}, {200000, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.size << (k.announce ? " announced" : " streamed"));
        const std::string body(k.size, 'x');
        LocalServer server([&](const std::string&) -> std::optional<std::string> {
            return response("200 OK", body, k.announce);
        });
        auto http = CurlHttp::create({.maxBody = 1000});
        ASSERT_TRUE(http);
        http->get(server.url());
        const auto got = answers(*http, 1, std::chrono::seconds(10));
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].ok, k.ok);
        EXPECT_EQ(got[0].body, k.ok ? body : "");
    }
}

TEST(Http, ASilentServerNeverHoldsUpAPollAndTimesOut) {
    LocalServer server([](const std::string&) { return std::nullopt; });
    auto http = CurlHttp::create({.connectTimeoutMs = 2000, .totalTimeoutMs = 300});
    ASSERT_TRUE(http);
    const int id = http->get(server.url());
    int emptyPolls = 0;
    std::vector<HttpAnswer> got;
    const auto end = Clock::now() + std::chrono::seconds(10);
    while (got.empty() && Clock::now() < end) {
        got = http->poll();
        emptyPolls += got.empty();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Many frames went by while the request waited.
    EXPECT_GT(emptyPolls, 10);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].id, id);
    EXPECT_FALSE(got[0].ok);
    EXPECT_EQ(got[0].body, "");
}

} // namespace md
