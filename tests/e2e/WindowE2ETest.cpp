// The real game in a window under a private X server: a run stands still while
// the window has no focus, Alt+Enter and F11 switch the full screen without the
// game seeing them, and nobody is left with an invisible game when there is no
// display at all.

#include "Harness.hpp"
#include "Wait.hpp"
#include "X11Session.hpp"
#include "app/ProgramRun.hpp"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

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

// Until the frame log stops: no new line for `quiet` seconds.
bool waitForStandstill(const std::string& log, double quiet) {
    for (Deadline d(kPatience); !d.passed();) {
        const int before = lines(log);
        sleepSeconds(quiet);
        if (lines(log) == before)
            return true;
    }
    return false;
}

// Focuses the window until the run has played 30 more frames: a window just
// found may not be mapped yet, and a focus asked for too early is lost. In
// `perFrame`, the time a frame took on average, the focusing counted in.
bool focusUntilPlaying(X11Session& x, unsigned long window, const std::string& log,
                       double* perFrame = nullptr) {
    const int from = lines(log);
    const auto start = std::chrono::steady_clock::now();
    for (Deadline d(kPatience); !d.passed();) {
        x.focus(window);
        for (Deadline step(2.0); !step.passed(); sleepSeconds(0.05))
            if (lines(log) >= from + 30) {
                const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
                if (perFrame)
                    *perFrame = took.count() / 30;
                return true;
            }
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
                              x.gameEnvironment(), out, error);
    ASSERT_GE(game.pid(), 0) << error;
    unsigned long window = 0;
    for (Deadline d(kPatience); !d.passed() && !window; sleepSeconds(0.1)) {
        if (!game.running())
            GTEST_SKIP() << "moondash cannot open a window: " << readAll(out);
        window = x.findWindow("Moondash");
    }
    ASSERT_NE(window, 0u) << readAll(out);
    double perFrame = 0;
    ASSERT_TRUE(focusUntilPlaying(x, window, frames, &perFrame))
        << "the run does not play: " << readAll(out);

    std::string root;
    ASSERT_TRUE(x.run("xdotool search --maxdepth 0 --name ''", &root));
    ASSERT_TRUE(x.run("xdotool windowfocus --sync " + root));
    // A busy machine draws slowly: quiet means many frames' time without one.
    const double quiet = std::clamp(10 * perFrame, 1.0, 10.0);
    ASSERT_TRUE(waitForStandstill(frames, quiet)) << "frames go on in the background";
    const int paused = lines(frames);
    sleepSeconds(quiet); // a pause must hold, not just stutter
    EXPECT_EQ(lines(frames), paused);
    EXPECT_TRUE(game.running()) << "the run died in the background: " << readAll(out);

    EXPECT_TRUE(focusUntilPlaying(x, window, frames)) << "the run does not come back";
    EXPECT_TRUE(game.running());
}

constexpr int kScreenW = 1280, kScreenH = 720;
constexpr int kWindowW = 800, kWindowH = 450;

// The game in an 800 x 450 window on a 1280 x 720 screen with a window manager,
// saving into its own folder.
struct WindowedGame {
    X11Session x{kScreenW, kScreenH};
    TempDir dir;
    Child game;
    unsigned long window = 0;
    std::string frames = dir.file("frames.log"), out = dir.file("game.log");
    std::string problem; // why the test cannot run here, for a skip

    WindowedGame(const std::vector<std::string>& args, const std::string& controls) {
        std::string missing;
        if (!X11Session::toolsPresent(missing) || !x.ready() || !x.startWindowManager(missing)) {
            problem = x.ready() ? missing : "no X server: " + x.error();
            return;
        }
        dir.write("save/config/screen.ini", "[Screen]\nResolution W=" + std::to_string(kWindowW) +
                                                "\nResolution H=" + std::to_string(kWindowH) +
                                                "\n");
        if (!controls.empty())
            dir.write("save/config/controls.ini", "[Controls]\n" + controls + "\n");
        std::vector<std::string> argv = {MOONDASH_BINARY,  "--windowed",  "--data-dir",
                                         dir.file("save"), "--frame-log", frames};
        argv.insert(argv.end(), args.begin(), args.end());
        std::string error;
        game = Child::spawn(argv, x.gameEnvironment(), out, error);
        if (game.pid() < 0) {
            problem = error;
            return;
        }
        for (Deadline d(kPatience); !d.passed() && !window; sleepSeconds(0.1)) {
            if (!game.running()) {
                problem = "moondash cannot open a window: " + readAll(out);
                return;
            }
            window = x.findWindow("Moondash");
        }
    }

    bool sized(int w, int h) const {
        int ww = 0, wh = 0;
        return x.windowSize(window, ww, wh) && ww == w && wh == h;
    }
    std::string size() const {
        int ww = 0, wh = 0;
        if (!x.windowSize(window, ww, wh))
            return "unknown";
        return std::to_string(ww) + " x " + std::to_string(wh);
    }
    // Presses keys in the focused window, then waits until it is w x h.
    bool pressUntilSized(const std::string& keys, int w, int h) {
        x.focus(window);
        return x.key(keys) && waitUntil([&] { return sized(w, h); }, kPatience, 0.05);
    }
    bool played(int more) {
        const int from = lines(frames);
        return waitUntil([&] { return lines(frames) >= from + more; }, kPatience, 0.05);
    }
};

// Each press switches: the window covers the whole screen, then has its own size back.
void toggleOnAndOff(WindowedGame& g, const std::string& keys) {
    SCOPED_TRACE(keys);
    EXPECT_TRUE(g.pressUntilSized(keys, kScreenW, kScreenH)) << "no full screen: " << g.size();
    EXPECT_TRUE(g.pressUntilSized(keys, kWindowW, kWindowH))
        << "the window does not come back: " << g.size();
}

TEST(WindowE2E, InTheMenuAltEnterAndF11SwitchTheFullScreenAndStartNoRun) {
    WindowedGame g({"--room", "menu"}, "");
    if (!g.problem.empty())
        GTEST_SKIP() << g.problem;
    ASSERT_NE(g.window, 0u) << readAll(g.out);
    ASSERT_TRUE(focusUntilPlaying(g.x, g.window, g.frames)) << readAll(g.out);
    // The window manager may still be placing the new window.
    ASSERT_TRUE(waitUntil([&] { return g.sized(kWindowW, kWindowH); }, kPatience, 0.05));

    // In the menu Enter starts a run; the window's keys must not.
    for (const char* keys : {"alt+Return", "alt+KP_Enter", "F11"})
        toggleOnAndOff(g, keys);
    // Time for a run to have begun and its opening to pass, had one been asked for.
    ASSERT_TRUE(g.played(300)) << readAll(g.out);

    // Escape quits from the menu; in a run it would end the run and save it.
    g.x.focus(g.window);
    ASSERT_TRUE(g.x.key("Escape"));
    EXPECT_TRUE(waitUntil([&] { return !g.game.running(); }, kPatience, 0.05))
        << "Escape did not quit: the game is not in the menu";
    EXPECT_EQ(g.game.exitCode(), 0) << readAll(g.out);
    EXPECT_FALSE(g.dir.exists("save/stats.ini")) << "a run was played";
}

TEST(WindowE2E, InARunAltEnterAndF11SwitchTheFullScreenAndNeverReachTheRun) {
    struct Case {
        const char* keys;
        const char* endRun; // the run's end bound to the key the toggle shares
        const char* ends;   // a key that ends the run, as a check that the run hears keys
    };
    const Case cases[] = {{"alt+Return", "endRun_Key=13", "Return"},
                          {"F11", "endRun_Key=122", "BackSpace"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // The automatic player keeps the run alive however slowly this machine goes.
        WindowedGame g({"--room", "game", "--autoplay"}, c.endRun);
        if (!g.problem.empty())
            GTEST_SKIP() << g.problem;
        ASSERT_NE(g.window, 0u) << readAll(g.out);
        ASSERT_TRUE(focusUntilPlaying(g.x, g.window, g.frames)) << readAll(g.out);
        ASSERT_TRUE(waitUntil([&] { return g.sized(kWindowW, kWindowH); }, kPatience, 0.05));

        toggleOnAndOff(g, c.keys);
        // A run stands still without focus; this one must go on, unended.
        ASSERT_TRUE(focusUntilPlaying(g.x, g.window, g.frames)) << readAll(g.out);
        EXPECT_FALSE(g.dir.exists("save/stats.ini")) << "the run ended on " << c.keys;

        g.x.focus(g.window);
        ASSERT_TRUE(g.x.key(c.ends));
        EXPECT_TRUE(waitUntil([&] { return g.dir.exists("save/stats.ini"); }, kPatience, 0.05))
            << c.ends << " did not end the run: " << readAll(g.out);
        EXPECT_TRUE(g.game.running()) << readAll(g.out);
    }
}

// Said first, before the sound device is probed, on one line of our own that
// names what was tried; nothing from the libraries around it.
TEST(WindowE2E, WithoutADisplayTheGameSaysSoAndExits1) {
    TempDir dir;
    const struct {
        std::string environment;
        std::vector<std::string> named;
    } cases[] = {
        {"-u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR",
         {"DISPLAY is not set", "WAYLAND_DISPLAY", "console"}},
        {"-u SDL_VIDEODRIVER XDG_RUNTIME_DIR=/tmp", {"DISPLAY is not set", "WAYLAND_DISPLAY"}},
        {"-u SDL_VIDEODRIVER DISPLAY=:97", {"the X11 display :97 could not be opened"}},
        {"SDL_VIDEODRIVER=dummy", {"\"dummy\""}},
        {"SDL_VIDEODRIVER=offscreen", {"\"offscreen\""}},
        {"SDL_VIDEODRIVER=nosuch", {"SDL_VIDEODRIVER=nosuch could not be started"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.environment);
        const Ran r = runIn(dir.path(), "env -u DISPLAY -u WAYLAND_DISPLAY " + c.environment + " " +
                                            shellWord(MOONDASH_BINARY) + " --data-dir save");
        EXPECT_EQ(r.code, 1) << r.err;
        EXPECT_EQ(r.err.rfind("moondash: error: video: no display to show the game on: ", 0), 0u)
            << r.err;
        EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
        for (const std::string& n : c.named)
            EXPECT_NE(r.err.find(n), std::string::npos) << n << "\n" << r.err;
        // One line: no sound device probed, no library's own words (the leak
        // checker's summary of the sanitized build aside).
        std::istringstream lines(r.err);
        int ours = 0;
        for (std::string line;
             std::getline(lines, line) && !line.empty() && line[0] != '=' && line[0] != '-';)
            ++ours;
        EXPECT_EQ(ours, 1) << r.err;
    }
}

} // namespace
} // namespace md::test
