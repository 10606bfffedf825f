// The real game in a window under a private X server: a run stands still while
// the window has no focus, and nobody is left with an invisible game when there
// is no display at all.

#include "Harness.hpp"
#include "Wait.hpp"
#include "X11Session.hpp"
#include "app/ProgramRun.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace md::test {
namespace {

constexpr double kPatience = 90;

int lines(const std::string& path) {
    std::ifstream in(path);
    int n = 0;
    for (std::string line; std::getline(in, line);)
        ++n;
    return n;
}

std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Until the frame log stops: no new line for a whole second.
bool waitForStandstill(const std::string& log) {
    for (Deadline d(kPatience); !d.passed();) {
        const int before = lines(log);
        sleepSeconds(1);
        if (lines(log) == before)
            return true;
    }
    return false;
}

// Focuses the window until the run has played 30 more frames: a window just
// found may not be mapped yet, and a focus asked for too early is lost.
bool focusUntilPlaying(X11Session& x, unsigned long window, const std::string& log) {
    const int from = lines(log);
    for (Deadline d(kPatience); !d.passed();) {
        x.focus(window);
        for (Deadline step(2.0); !step.passed(); sleepSeconds(0.05))
            if (lines(log) >= from + 30)
                return true;
    }
    return false;
}

TEST(WindowE2E, ARunStandsStillWhileTheWindowHasNoFocusAndGoesOnWithIt) {
    std::string missing;
    if (!X11Session::toolsPresent(missing))
        GTEST_SKIP() << missing;
    X11Session x;
    if (!x.ready())
        GTEST_SKIP() << "no X server: " << x.error();
    TempDir dir;
    const std::string frames = dir.file("frames.log"), out = dir.file("game.log");
    std::string error;
    // The automatic player keeps the run alive however slowly this machine goes.
    Child game = Child::spawn({MOONDASH_BINARY, "--windowed", "--room", "game", "--autoplay",
                               "--data-dir", dir.file("save"), "--frame-log", frames},
                              {"DISPLAY=" + x.display(), "SDL_VIDEODRIVER=x11",
                               "SDL_AUDIODRIVER=dummy", "ALSOFT_DRIVERS=null"},
                              out, error);
    ASSERT_GE(game.pid(), 0) << error;
    unsigned long window = 0;
    for (Deadline d(kPatience); !d.passed() && !window; sleepSeconds(0.1)) {
        if (!game.running())
            GTEST_SKIP() << "moondash cannot open a window: " << readAll(out);
        window = x.findWindow("Moondash");
    }
    ASSERT_NE(window, 0u) << readAll(out);
    ASSERT_TRUE(focusUntilPlaying(x, window, frames)) << "the run does not play: " << readAll(out);

    std::string root;
    ASSERT_TRUE(x.run("xdotool search --maxdepth 0 --name ''", &root));
    ASSERT_TRUE(x.run("xdotool windowfocus --sync " + root));
    ASSERT_TRUE(waitForStandstill(frames)) << "frames go on in the background";
    const int paused = lines(frames);
    sleepSeconds(1); // a pause must hold, not just stutter
    EXPECT_EQ(lines(frames), paused);
    EXPECT_TRUE(game.running()) << "the run died in the background: " << readAll(out);

    EXPECT_TRUE(focusUntilPlaying(x, window, frames)) << "the run does not come back";
    EXPECT_TRUE(game.running());
}

TEST(WindowE2E, WithoutADisplayTheGameSaysSoAndExits1) {
    TempDir dir;
    for (const std::string driver : {"", "dummy", "offscreen"}) {
        const std::string env =
            "env -u DISPLAY -u WAYLAND_DISPLAY " +
            (driver.empty() ? "-u SDL_VIDEODRIVER" : "SDL_VIDEODRIVER=" + driver);
        const Ran r =
            runIn(dir.path(), env + " " + shellWord(MOONDASH_BINARY) + " --data-dir save");
        EXPECT_EQ(r.code, 1) << driver << ": " << r.err;
        EXPECT_NE(r.err.find("moondash: error: video: no display"), std::string::npos)
            << driver << ": " << r.err;
    }
}

} // namespace
} // namespace md::test
