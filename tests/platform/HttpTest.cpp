// HTTP over libcurl against servers on this machine: a closed port, a served
// body, one that runs past the cap and one that never answers.

#include "platform/LocalServer.hpp"
#include "platform/net/CurlHttp.hpp"
#include "platform/net/OpenHttp.hpp"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

namespace md {

namespace {

using Clock = std::chrono::steady_clock;

// Polls like the frame loop does until n answers came or the limit passed.
std::vector<HttpAnswer> answers(Http& http, size_t n, std::chrono::milliseconds limit) {
    // May hold fewer than n answers when the limit passes, so callers check the size before
    // indexing. It may also hold more, since one poll can bring several.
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

// The game's HTTP loads libcurl with its first request, on a worker: requests
// made before it is there go out once it is, under the ids they were given.
TEST(Http, TheGameGetsRealHttpOnceItsFirstRequestLoadedTheLibrary) {
    LocalServer server([](const std::string& line) -> std::optional<std::string> {
        // Searching from position 4 skips the space after GET and finds the one behind the path,
        // so "GET /a HTTP/1.1" is answered with "GET /a".
        return response("200 OK", line.substr(0, line.find(' ', 4)));
    });
    for (const bool unpaced : {false, true}) {
        SCOPED_TRACE(unpaced ? "unpaced" : "paced");
        auto http = openHttp(unpaced);
        EXPECT_TRUE(http->poll().empty());
        std::map<int, std::string> asked;
        for (const char* path : {"/a", "/b", "/c"})
            asked[http->get(server.url(path))] = std::string("GET ") + path;
        // The map is keyed by id, so a repeated id would overwrite an entry and leave fewer than
        // three.
        ASSERT_EQ(asked.size(), 3u) << "every request has its own id";
        // Waits for only two of the three answers, so that /d can be asked while an earlier
        // request is still open. The second wait asks for whatever is missing from four.
        auto got = answers(*http, 2, std::chrono::seconds(20));
        asked[http->get(server.url("/d"))] = "GET /d";
        for (auto& a : answers(*http, 4 - got.size(), std::chrono::seconds(20)))
            got.push_back(std::move(a));
        ASSERT_EQ(got.size(), 4u);
        for (const HttpAnswer& a : got) {
            ASSERT_EQ(asked.count(a.id), 1u) << a.id;
            EXPECT_TRUE(a.ok);
            EXPECT_EQ(a.body, asked[a.id]);
        }
    }
}

TEST(Http, UnreachableOrRefusedAddressesFailFastWithNoBody) {
    int port = 0;
    // listenLocal fills in a port that was free a moment ago; closing its socket at once leaves an
    // address that refuses connections.
    close(listenLocal(port)); // nobody listens there now
    const std::string closed = "127.0.0.1:" + std::to_string(port);
    auto http = CurlHttp::create({.connectTimeoutMs = 10000, .totalTimeoutMs = 20000});
    ASSERT_TRUE(http);
    for (const std::string& url : {"http://" + closed + "/", "https://" + closed + "/",
                                   std::string("file:///etc/hostname"), "ftp://" + closed + "/"}) {
        SCOPED_TRACE(url);
        const int id = http->get(url);
        // Five seconds is less than both limits set above, 10 and 20 seconds, so an answer in time
        // comes from the refusal and not from a time-out.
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
        // The space after the path makes the match cover the whole path, so a longer one starting
        // the same way gets the 404.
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
    // The two transfers may finish in either order; the swap puts the manifest first so the checks
    // can use fixed positions.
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
    // The cap set below is 1000 bytes: a body of exactly 1000 passes and 1001 is the first to
    // fail. Each size is sent with and without its length, since a streamed body can only be found
    // too long while it arrives.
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
        // A body past the cap is reported as empty, not cut off at 1000 bytes.
        EXPECT_EQ(got[0].body, k.ok ? body : "");
    }
}

TEST(Http, ASilentServerNeverHoldsUpAPollAndTimesOut) {
    LocalServer server([](const std::string&) { return std::nullopt; });
    // The total limit of 300 ms is the one meant to end this request. At 5 ms a round that leaves
    // time for up to about sixty empty polls, well over the ten asked for, whereas a poll that
    // blocked until the end would leave hardly any.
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

namespace md {

namespace {

// Python's https server with a certificate made for 127.0.0.1 on the spot.
class TlsServer {
public:
    // Makes the certificate, starts the script with its output on a pipe and waits for the port it
    // prints. A failed step leaves port_ at 0, which up() reports, so the test must ask that
    // before using url().
    explicit TlsServer(const std::string& dir) {
        cert_ = dir + "/cert.pem";
        const std::string key = dir + "/key.pem";
        const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj "
                                 "/CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout " +
                                 key + " -out " + cert_ + " >/dev/null 2>&1";
        // Returns only when openssl has ended, so both files are there before the script is given
        // their paths.
        if (std::system(make.c_str()) != 0)
            return;
        int out[2];
        if (pipe(out) != 0)
            return;
        posix_spawn_file_actions_t io;
        posix_spawn_file_actions_init(&io);
        // In the child, the pipe's write end becomes standard output and the read end is closed.
        posix_spawn_file_actions_adddup2(&io, out[1], 1);
        posix_spawn_file_actions_addclose(&io, out[0]);
        const std::string script = MOONDASH_SOURCE_DIR "/tests/platform/data/tls_redirector.py";
        std::vector<std::string> args{"python3", script, cert_, key};
        std::vector<char*> argv;
        // argv only points into the strings of args, so args must stay alive and unchanged until
        // the spawn call is done.
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        const bool spawned =
            posix_spawnp(&pid_, "python3", &io, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&io);
        // With the parent's write end closed, a script that dies early ends the read below at once
        // instead of leaving it to wait out the time limit.
        close(out[1]);
        // Kept open while the server lives: it may still write to it.
        fromServer_ = out[0];
        if (spawned) {
            // Its first line is its port; it comes once the server listens.
            std::string line;
            char ch = 0;
            pollfd p{out[0], POLLIN, 0};
            // The 20 seconds apply to each character, not to the whole line. The loop also ends at
            // the newline or when the pipe closes.
            while (::poll(&p, 1, 20000) > 0 && read(out[0], &ch, 1) == 1 && ch != '\n')
                line += ch;
            port_ = std::atoi(line.c_str());
        }
    }
    ~TlsServer() {
        // After an early return pid_ is still -1, and kill with -1 would signal every process this
        // user may signal.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            // Collects the ended child, so no zombie stays behind and the server is gone before
            // its pipe is closed.
            waitpid(pid_, nullptr, 0);
        }
        if (fromServer_ >= 0)
            close(fromServer_);
    }
    bool up() const { return port_ > 0; }
    const std::string& cert() const { return cert_; }
    std::string url(const std::string& path) const {
        return "https://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    std::string cert_;
    pid_t pid_ = -1;
    int fromServer_ = -1;
    int port_ = 0;
};

} // namespace

TEST(Http, AnHttpsRequestIsOnlyRedirectedToHttps) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // files.
    const std::string dir =
        std::filesystem::temp_directory_path() / ("moondash-tls-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    {
        // The inner block ends both servers before their directory is removed. The plain server's
        // handler refers to tls, so tls is declared first and destroyed last.
        TlsServer tls(dir);
        ASSERT_TRUE(tls.up()) << "needs python3 and openssl";
        LocalServer plain([&](const std::string& line) -> std::optional<std::string> {
            if (line.starts_with("GET /up "))
                return "HTTP/1.1 302 Found\r\nLocation: " + tls.url("/ok") +
                       "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            return response("200 OK", "plain");
        });
        // The certificate is self-signed and so vouches for itself: given as the CA file, it lets
        // the client verify this server.
        auto http = CurlHttp::create({.caFile = tls.cert()});
        ASSERT_TRUE(http);
        const struct {
            std::string url;
            bool ok;
            const char* body;
        } cases[] = {
            {tls.url("/ok"), true, "secure"},
            {tls.url("/to?" + tls.url("/ok")), true, "secure"}, // https to https
            {tls.url("/to?" + plain.url("/down")), false, ""},  // https to http: refused
            {plain.url("/up"), true, "secure"},                 // http to https
        };
        for (const auto& k : cases) {
            SCOPED_TRACE(k.url);
            http->get(k.url);
            const auto got = answers(*http, 1, std::chrono::seconds(20));
            ASSERT_EQ(got.size(), 1u);
            EXPECT_EQ(got[0].ok, k.ok);
            EXPECT_EQ(got[0].body, k.body);
        }
        // The one request is /up from the last case. Had the redirect to /down been followed, the
        // count would be 2.
        EXPECT_EQ(plain.requests, 1) << "the refused redirect never reached the plain server";
    }
    std::filesystem::remove_all(dir);
}

} // namespace md
