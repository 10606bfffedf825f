// The update check against a real HTTP server on this machine.

#include "Harness.hpp"
#include "MenuTestSupport.hpp"
#include "menu/RoomMenu.hpp"
#include "menu/UpdateServer.hpp"
#include "menu/Upload.hpp"
#include "platform/LocalServer.hpp"
#include "platform/net/CurlHttp.hpp"
#include "shell/Rooms.hpp"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <thread>

namespace md {
namespace {

using test::Harness;

// The values are partly quoted here and bare in kSame; the tests expect both to read without
// quotes. 0.02.00 counts as newer than the running game, 0.01.00 as the same.
constexpr const char* kNewer = "[StableVersion]\ncurrentLastVersion = \"0.02.00\"\n"
                               "nameLastVersion = \"Blue Moon\"\ndateLastVersion = 2027-01-05\n";
constexpr const char* kSame = "[StableVersion]\ncurrentLastVersion = 0.01.00\n"
                              "nameLastVersion = Moon\ndateLastVersion = 2026-12-01\n";

// A Windows-desktop menu whose update server is a local one answering the
// manifest's path with `manifest` (status and body), or not at all.
struct Check {
    // The handler keeps its own copy of `manifest`, since it is called after this constructor's
    // argument is gone. A test with a silent server passes a short total time-out so that waiting
    // for the request to fail stays brief.
    explicit Check(std::optional<std::string> manifest, long totalTimeoutMs = 15000)
        : server([manifest](const std::string& line) -> std::optional<std::string> {
              if (!manifest)
                  return std::nullopt;
              // The space after the path ends it in the request line, so a longer path or a query
              // string gets the 404.
              if (line.starts_with("GET /updates/MDVersions/version.ini "))
                  return *manifest;
              return response("404 Not Found", "nothing here");
          }),
          http(CurlHttp::create({.connectTimeoutMs = 2000, .totalTimeoutMs = totalTimeoutMs})),
          h({.firstRoom = rm_menu,
             .platformClass = 0,
             .http = http.get(),
             .updateServer = server.url("/updates/")}) {}

    // Frames until the condition holds, for at most ten seconds.
    bool until(const std::function<bool()>& done) {
        // The server answers in real time, not in frames, so the limit is on the clock, and the
        // short sleep gives the transfer time to move on between frames.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < end) {
            h.frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    bool checkEnded() {
        return until([&] { return !h.find<Upload>(); });
    }
    // Tests that read the prompt's draws run one more frame after this, so that the last frame was
    // drawn with the flag up.
    bool promptShown() {
        return until([&] { return G.showUpdateMessage == 1; });
    }
    // The menu itself is expected to draw no text in GUI space, so what is found here belongs to
    // the prompt.
    std::vector<DrawCmd> guiTexts() {
        std::vector<DrawCmd> out;
        for (const DrawCmd& d : h.canvas().commands())
            if (d.kind == DrawCmd::Kind::Text && d.space == Space::Gui)
                out.push_back(d);
        return out;
    }
    std::optional<DrawCmd> guiText(const std::string& text) {
        for (const DrawCmd& d : guiTexts())
            if (d.text == text)
                return d;
        return std::nullopt;
    }
    // Puts the pointer on an answer of the prompt, as the last frame drew it.
    void pointAtAnswer(const std::string& text) {
        const auto d = guiText(text);
        ASSERT_TRUE(d) << text;
        // The prompt is drawn in GUI space, whose coordinates go to the pointer as they are;
        // pointAt's conversion is for room coordinates.
        h.input().pointerTo(d->x, d->y);
        h.frames(1); // the overlay draw marks the hover
    }

    // The order matters: the harness takes the http pointer and the server's address when it is
    // built, and being last it is destroyed first, before the two things it uses.
    LocalServer server;
    std::unique_ptr<CurlHttp> http;
    Harness h;
};

TEST(UpdateCheck, TheSameVersionEndsTheCheckForGood) {
    Check c(response("200 OK", kSame));
    ASSERT_TRUE(c.checkEnded());
    EXPECT_EQ(G.showUpdateMessage, 0);
    // A cleared checkUpdate marks the check as done, which is why the second visit to the menu
    // below makes no Upload and no request.
    EXPECT_EQ(G.checkUpdate, 0);
    EXPECT_EQ(G.currentLastVersion, "0.01.00");
    EXPECT_EQ(c.h.dir().read("version.ini"), kSame);
    EXPECT_EQ(c.server.requests, 1);
    // A run and a new visit to the menu ask nothing more.
    c.h.world().gotoRoom(rm_game);
    c.h.frames(10);
    c.h.world().gotoRoom(rm_menu);
    c.h.frames(30);
    EXPECT_FALSE(c.h.find<Upload>());
    EXPECT_EQ(c.server.requests, 1);
}

TEST(UpdateCheck, ANewerVersionShowsThePromptAndHoldsTheMenuBack) {
    Check c(response("200 OK", kNewer));
    ASSERT_TRUE(c.promptShown());
    c.h.frames(1);
    EXPECT_TRUE(c.guiText(G.text_newVersionAvaliable + " 0.02.00 (Blue Moon) " + G.text_uploadedOn +
                          " 2027-01-05"));
    EXPECT_TRUE(c.guiText(G.text_downloadIt));
    EXPECT_TRUE(c.guiText(G.text_yes));
    EXPECT_TRUE(c.guiText(G.text_no));
    // Neither a start key nor the back input reaches the menu.
    c.h.tap(Key::Space);
    c.h.tap(Key::Return);
    c.h.frames(5);
    const RoomMenu& m = *c.h.find<RoomMenu>();
    EXPECT_EQ(m.start.startGame, 0);
    EXPECT_EQ(m.exit.eEeEndGame, 0);
    // Pad presses do not answer it, even with the pointer on yes.
    c.pointAtAnswer(G.text_yes);
    c.h.input().padPlugged(0, true);
    G.gpNum = 0;
    c.h.input().padButton(0, PadButton::A, true);
    c.h.frames(1);
    EXPECT_FALSE(c.h.world().ending());
}

// A server names the version: it may be long, and a '#' in it is no line break.
TEST(UpdateCheck, TheServersTextsAreCutToOneLineOfThePrompt) {
    // The name has 11 + 100 = 111 characters and is cut to 40. The accented letter in the date
    // takes two bytes, so 40 characters are 2027, that letter and 35 nines, 41 bytes in all; a cut
    // by bytes would keep one nine fewer.
    const std::string name = "Big#Update " + std::string(100, 'x');
    Check c(response("200 OK",
                     "[StableVersion]\ncurrentLastVersion = 0.02.00\nnameLastVersion = " + name +
                         "\ndateLastVersion = 2027\xc3\xa9" + std::string(60, '9') + "\n"));
    ASSERT_TRUE(c.promptShown());
    c.h.frames(1);
    EXPECT_EQ(G.nameLastVersion, name.substr(0, 40));
    EXPECT_EQ(G.dateLastVersion, "2027\xc3\xa9" + std::string(35, '9')) << "40 whole characters";
    const auto texts = c.guiTexts();
    ASSERT_FALSE(texts.empty());
    const DrawCmd& line1 = texts.front();
    EXPECT_EQ(c.h.canvas().fonts().lines(line1.asset, line1.text, -1).size(), 1u) << line1.text;
}

TEST(UpdateCheck, NoEscapeOrBackspaceCloseThePromptAFrameLaterAndAreNotPassedOn) {
    const std::function<void(Check&)> refusals[] = {
        [](Check& c) {
            c.pointAtAnswer(G.text_no);
            test::click(c.h);
        },
        [](Check& c) { c.h.tap(Key::Escape); },
        [](Check& c) { c.h.tap(Key::Backspace); },
    };
    for (const auto& refuse : refusals) {
        Check c(response("200 OK", kNewer));
        ASSERT_TRUE(c.promptShown());
        c.h.frames(1);
        // The prompt outlives the refusing press by a frame, so the menu is still held back while
        // that press can be seen.
        refuse(c);
        EXPECT_EQ(G.showUpdateMessage, 1) << "the refusal lands on the next frame";
        c.h.frames(1);
        EXPECT_EQ(G.showUpdateMessage, 0);
        EXPECT_FALSE(c.h.find<Upload>());
        EXPECT_EQ(G.checkUpdate, 0);
        const RoomMenu& m = *c.h.find<RoomMenu>();
        // Without a prompt, Escape sets this to 1, as the silent-server test shows.
        EXPECT_EQ(m.exit.eEeEndGame, 0) << "the refusing press is not the menu's";
        // The click on no could also have landed on a menu button underneath, so the three panels
        // must still be closed.
        EXPECT_EQ(m.config.showConfig + m.stats.showStatsMenu + m.help.showHelpMenu, 0);
        EXPECT_TRUE(c.h.window().openedUrls.empty());
        EXPECT_FALSE(c.h.world().ending());
        // The menu takes input again.
        c.h.tap(Key::Space);
        EXPECT_EQ(m.start.timingStartgame, 1);
    }
}

TEST(UpdateCheck, YesOpensThePageOfTheLanguageAndEndsTheGameOnThatFrame) {
    // Spanish and Catalan share the Spanish page; a language with no page of its own, such as de,
    // gets the English one.
    const struct {
        const char* lang;
        const char* page;
    } cases[] = {{"en", "/updates/en/Moondash"},
                 {"es", "/updates/es/Moondash"},
                 {"ca", "/updates/es/Moondash"},
                 {"de", "/updates/en/Moondash"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.lang);
        Check c(response("200 OK", kNewer));
        ASSERT_TRUE(c.promptShown());
        // The language changes after the prompt is up and the table is not reloaded, so the yes
        // text still matches while the page has to follow the new G.lang.
        G.lang = k.lang;
        c.h.frames(1);
        c.pointAtAnswer(G.text_yes);
        EXPECT_FALSE(c.h.world().ending());
        test::click(c.h);
        EXPECT_TRUE(c.h.world().ending());
        ASSERT_EQ(c.h.window().openedUrls.size(), 1u);
        EXPECT_EQ(c.h.window().openedUrls[0], c.server.url(k.page));
    }
}

TEST(UpdateCheck, WhatIsNoManifestEndsTheCheckQuietlyAndKeepsTheLastFile) {
    // `written` tells whether the body replaces version.ini. A 200 answer with a body within the
    // cap is saved even when it holds no usable version; the other answers leave the file alone.
    // The bodies past the cap begin with a valid newer manifest, so it is their size that has them
    // refused.
    const struct {
        const char* name;
        std::string answer;
        bool written;
    } cases[] = {
        {"no such section", response("200 OK", "[Other]\ncurrentLastVersion = 0.02.00\n"), true},
        {"empty keys", response("200 OK", "[StableVersion]\ncurrentLastVersion =\n"), true},
        {"an error page", response("404 Not Found", kNewer), false},
        {"an empty body", response("200 OK", ""), false},
        {"no content", response("204 No Content", ""), false},
        {"a server error", response("500 Internal Server Error", kNewer), false},
        {"past the cap", response("200 OK", kNewer + std::string(Upload::kMaxManifest, '#')),
         false},
        {"past the cap, unannounced",
         response("200 OK", kNewer + std::string(Upload::kMaxManifest, '#'), false), false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Check c(k.answer);
        const std::string before = "[StableVersion]\ncurrentLastVersion = 0.00.09\n";
        c.h.dir().write("version.ini", before);
        ASSERT_TRUE(c.checkEnded());
        c.h.frames(1);
        EXPECT_EQ(G.showUpdateMessage, 0);
        EXPECT_EQ(G.checkUpdate, 0);
        EXPECT_TRUE(c.guiTexts().empty());
        if (!k.written) {
            EXPECT_EQ(c.h.dir().read("version.ini"), before);
        }
    }
}

TEST(UpdateCheck, AClosedPortEndsTheCheckQuietly) {
    int port = 0;
    // Listening picks a free port, and closing it at once leaves a port where nothing answers, so
    // the connection fails instead of hanging.
    close(listenLocal(port));
    auto http = CurlHttp::create();
    Harness h({.firstRoom = rm_menu,
               .platformClass = 0,
               .http = http.get(),
               .updateServer = "http://127.0.0.1:" + std::to_string(port)});
    for (int k = 0; k < 2000 && h.find<Upload>(); ++k) {
        h.frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_FALSE(h.find<Upload>());
    EXPECT_EQ(G.checkUpdate, 0);
    EXPECT_EQ(G.showUpdateMessage, 0);
}

TEST(UpdateCheck, ASilentServerLeavesTheMenuUsableAndTheNextVisitAsksAgain) {
    Check c(std::nullopt, 1500);
    ASSERT_TRUE(c.until([&] { return c.server.requests == 1; }));
    // The menu works while the answer is out.
    const RoomMenu& m = *c.h.find<RoomMenu>();
    c.h.tap(Key::Escape);
    EXPECT_EQ(m.exit.eEeEndGame, 1);
    // The first menu is on its way out after Escape, so the part about starting a run needs a menu
    // of its own.
    Check d(std::nullopt, 1500);
    ASSERT_TRUE(d.until([&] { return d.server.requests == 1; }));
    d.h.tap(Key::Space);
    ASSERT_TRUE(d.until([&] { return d.h.world().room() == rm_game; }));
    // The late answer (its time-out) finds no check to hear it.
    d.until([&] { return d.http->inFlight() == 0; });
    EXPECT_EQ(d.http->inFlight(), 0u);
    // Leaving the room drops the check without ending it, so checkUpdate stays 1 and the next menu
    // asks again.
    EXPECT_EQ(G.checkUpdate, 1);
    d.h.world().gotoRoom(rm_menu);
    d.h.frames(1);
    EXPECT_TRUE(d.h.find<Upload>());
    EXPECT_TRUE(d.until([&] { return d.server.requests == 2; }));
}

TEST(UpdateCheck, TheLargeFontFromA1450PixelDisplay) {
    for (const auto& [width, font] :
         {std::pair{1449, "fnt_promptSmall"}, {1450, "fnt_promptLarge"}}) {
        Check c(response("200 OK", kNewer));
        c.h.window().displayInfo.width = width;
        ASSERT_TRUE(c.promptShown());
        c.h.frames(1);
        const auto d = c.guiText(G.text_downloadIt);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->asset, font) << width;
    }
}

// Each line, centred on its point, stands wholly inside the white band, with
// either font.
TEST(UpdateCheck, TheWhiteBandHoldsEveryLineOfThePrompt) {
    for (const int width : {1449, 1450}) {
        SCOPED_TRACE(width);
        Check c(response("200 OK", kNewer));
        c.h.window().displayInfo.width = width;
        ASSERT_TRUE(c.promptShown());
        c.h.frames(1);
        std::optional<DrawCmd> band;
        for (const DrawCmd& d : c.h.canvas().commands())
            if (d.kind == DrawCmd::Kind::Rect && d.space == Space::Gui && d.colors[0] == kWhite)
                band = d;
        ASSERT_TRUE(band);
        const std::vector<DrawCmd> texts = c.guiTexts();
        ASSERT_EQ(texts.size(), 4u);
        for (const DrawCmd& t : texts) {
            SCOPED_TRACE(t.text);
            // The text is centred on its y, so it reaches half a line height above and below; both
            // edges are held against the band's.
            const double half = c.h.canvas().fonts().lineHeight(t.asset) / 2;
            EXPECT_GE(t.y - half, band->y);
            EXPECT_LE(t.y + half, band->y2);
        }
    }
}

TEST(UpdateCheck, TheServerComesFromTheSettingsFileAndOnlyHttpOrHttpsCounts) {
    auto http = CurlHttp::create();
    {
        Harness h({.firstRoom = rm_menu, .platformClass = 0, .http = http.get()});
        EXPECT_FALSE(h.find<Upload>()) << "no server named: no check";
        // With no address the check does not start, so the flag stays up for a later menu that
        // does find one.
        EXPECT_EQ(G.checkUpdate, 1) << "and none that ended";
        EXPECT_EQ(http->inFlight(), 0u);
    }
    // An address counts when it has the http or https scheme, in upper or lower case, and a host
    // of plain ASCII without spaces. A missing scheme, another scheme or an empty host rules it
    // out.
    const struct {
        const char* server;
        bool checks;
    } cases[] = {{"http://127.0.0.1:9/", true},
                 {"HTTPS://127.0.0.1:9/", true},
                 {"ftp://127.0.0.1/", false},
                 {"file:///etc/passwd", false},
                 {"127.0.0.1:9", false},
                 {"http://", false},
                 {"http:///path", false},
                 {"http://a b/", false},
                 {"http://caf\xc3\xa9.example/", false},
                 {"http://\xff\xfe/", false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.server);
        EXPECT_EQ(isWebAddress(k.server), k.checks);
        // The first menu, with no server, asks nothing; the next reads the file.
        Harness h({.firstRoom = rm_menu, .platformClass = 0, .http = http.get()});
        h.dir().write("config/update.ini", std::string("[Update]\nserver = ") + k.server + "\n");
        h.world().restartRoom();
        // One frame is enough to see whether the new menu starts a check; nothing has to listen on
        // port 9.
        h.frames(1);
        const Upload* u = h.find<Upload>();
        EXPECT_EQ(bool(u), k.checks);
        if (u) {
            EXPECT_EQ(u->server, k.server);
        }
    }
}

} // namespace
} // namespace md

namespace md {
namespace {

// Binary mode keeps the bytes as they are; a file that cannot be opened gives an empty string.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(HeadlessUpdateCheck, AReplayAgainstASlowServerPlaysTheSameEveryTime) {
    LocalServer server([](const std::string&) -> std::optional<std::string> {
        // The delay is there to expose a run that does not wait for the answer: its four frames
        // could pass before the prompt is up.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return response("200 OK", kNewer);
    });
    std::string traces[2];
    for (std::string& trace : traces) {
        // A new directory for each run keeps the first one's version.ini from reaching the second.
        test::TempDir dir;
        const std::string cmd = std::string(MOONDASH_BINARY) +
                                " --headless --platform-class 0 --room menu --frames 4 --seed 1" +
                                " --update-server " + server.url("/updates") + " --data-dir " +
                                dir.path() + " --trace " + dir.file("trace.txt") + " --report " +
                                dir.file("report.json");
        // std::system returns when the game has ended, so the trace is complete when it is read.
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        trace = readAll(dir.file("trace.txt"));
        EXPECT_EQ(dir.read("version.ini"), kNewer);
    }
    EXPECT_EQ(traces[0], traces[1]);
    // The frame after the request waited for its answer: the prompt is up at once.
    const size_t second = traces[0].find("frame 2 "), third = traces[0].find("frame 3 ");
    // find gives the largest size_t for a missing text, so a trace without frame 2 stops here,
    // before substr is asked to start past the end.
    ASSERT_LT(second, third);
    EXPECT_NE(traces[0].substr(0, second).find(" showUpdateMessage=0 "), std::string::npos);
    EXPECT_NE(traces[0].substr(second, third - second).find(" showUpdateMessage=1 "),
              std::string::npos);
    EXPECT_EQ(server.requests, 2);
}

} // namespace
} // namespace md
