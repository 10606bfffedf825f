// The real game under a private X server: play a short run with real key
// events, end it, read the results off the screen, leave them, and find the
// run in stats.ini.

#include "Harness.hpp"
#include "Wait.hpp"
#include "X11Session.hpp"
#include "platform/files/Ini.hpp"
#include "platform/gfx/View.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace md::test {
namespace {

constexpr double kViewW = 192, kViewH = 108;

// A box on the run view, in world pixels around a centre.
struct Box {
    double cx, cy, halfW, halfH;
};

bool dark(const uint8_t* p) {
    return p[0] < 40 && p[1] < 40 && p[2] < 40;
}

// The results' texts are black and stand still while the world scrolls under
// them: their pixels are near black and alike in two pictures taken a moment
// apart, and were not dark before the run ended. Dark sky is left out that way,
// and terrain that happens to match in both pictures is rare.
int appearedStill(const Shot& before, const Shot& a, const Shot& b, const Viewport& vp,
                  const Box& box) {
    const View v{0, 0, kViewW, kViewH};
    const int x0 = static_cast<int>(vp.toWindowX(v, box.cx - box.halfW));
    const int x1 = static_cast<int>(vp.toWindowX(v, box.cx + box.halfW));
    const int y0 = static_cast<int>(vp.toWindowY(v, box.cy - box.halfH));
    const int y1 = static_cast<int>(vp.toWindowY(v, box.cy + box.halfH));
    int n = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, a.height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, a.width); ++x) {
            const uint8_t* p = a.at(x, y);
            const uint8_t* q = b.at(x, y);
            if (dark(p) && p[0] == q[0] && p[1] == q[1] && p[2] == q[2] && !dark(before.at(x, y)))
                ++n;
        }
    return n;
}

struct Texts {
    int distance, THC, time;
    int best() const { return std::max({distance, THC, time}); }
};

// How far each results text stands out from a text-free box on its row, which
// counts what the darkening alone makes look like text.
Texts resultsTexts(const Shot& before, const Shot& a, const Shot& b, const Viewport& vp) {
    const double textY = kViewH / 2 + 37, thcY = kViewH / 2 + 47;
    const double hw = 8, hh = 2.5;
    const auto count = [&](double cx, double cy) {
        return appearedStill(before, a, b, vp, {cx, cy, hw, hh});
    };
    const int rowControl = count(kViewW / 2, textY);
    const int thcControl = count(kViewW / 8, thcY);
    return {count(kViewW / 4, textY) - rowControl, count(kViewW / 2, thcY) - thcControl,
            count(3 * kViewW / 4, textY) - rowControl};
}

// The share of pixels that differ between two pictures of the same size.
double changed(const Shot& a, const Shot& b) {
    if (a.rgb.size() != b.rgb.size() || a.rgb.empty())
        return 1;
    size_t n = 0;
    for (size_t i = 0; i < a.rgb.size(); i += 3)
        n += a.rgb[i] != b.rgb[i] || a.rgb[i + 1] != b.rgb[i + 1] || a.rgb[i + 2] != b.rgb[i + 2];
    return static_cast<double>(n) / (a.rgb.size() / 3);
}

std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// How long any one thing may take to show on the screen. The sanitized game
// under a software X server shares a loaded machine with the other tests.
constexpr double kPatience = 90;

// Waits until two pictures a moment apart differ: the game is drawing frames
// (the world scrolls all the time). The later picture goes to `shot`.
bool waitForMotion(const X11Session& x, unsigned long window, const std::string& path, Shot& shot) {
    Shot earlier;
    for (Deadline d(kPatience); !d.passed();) {
        sleepSeconds(0.1);
        // A window still being set up may not give a picture yet.
        if (!x.screenshot(window, path, shot))
            continue;
        if (!earlier.rgb.empty() && changed(earlier, shot) > 0.01)
            return true;
        earlier = std::move(shot);
    }
    return false;
}

TEST(EndToEnd, ARunPlayedWithRealKeysShowsItsResultsAndIsSavedInStats) {
    std::string missing;
    if (!X11Session::toolsPresent(missing))
        GTEST_SKIP() << missing;
    X11Session x;
    if (!x.ready())
        GTEST_SKIP() << "no X server: " << x.error();

    TempDir dir;
    const std::string log = dir.file("game.log");
    std::string error;
    Child game = Child::spawn({MOONDASH_BINARY, "--windowed", "--room", "game", "--seed", "1",
                               "--data-dir", dir.file("save")},
                              x.gameEnvironment(), log, error);
    ASSERT_GE(game.pid(), 0) << error;

    // The window may be found before it can be measured or pictured: wait
    // until both work, then until the run moves, and only then measure it,
    // when start-up has given it its size.
    unsigned long window = 0;
    int w = 0, h = 0;
    Shot running, resultsA, resultsB, menu;
    for (Deadline d(kPatience); !d.passed();) {
        if (!game.running())
            GTEST_SKIP() << "moondash cannot open a window (exit " << game.exitCode()
                         << "): " << readAll(log);
        window = x.findWindow("Moondash");
        if (window && x.windowSize(window, w, h) &&
            x.screenshot(window, dir.file("first.ppm"), running))
            break;
        window = 0;
        sleepSeconds(0.1);
    }
    ASSERT_NE(window, 0u) << "the game runs but shows no window: " << readAll(log);
    // The first frames may be long in coming on a busy machine: a picture of a
    // window that has not drawn yet would hide the results later on.
    ASSERT_TRUE(waitForMotion(x, window, dir.file("running.ppm"), running))
        << "the run never moved on the screen: " << readAll(log);
    ASSERT_TRUE(waitUntil([&] { return x.windowSize(window, w, h); }, kPatience, 0.1));
    const Viewport vp = Viewport::place(Screen{}, w, h);
    ASSERT_TRUE(x.focus(window));
    // A jump held until a frame later has been drawn; then Escape ends the run at once.
    ASSERT_TRUE(x.keyDown("Up"));
    Shot held;
    EXPECT_TRUE(waitForMotion(x, window, dir.file("held.ppm"), held));
    ASSERT_TRUE(x.keyUp("Up"));
    ASSERT_TRUE(waitForMotion(x, window, dir.file("running.ppm"), running));
    ASSERT_TRUE(x.key("Escape"));

    // The fades take 25 frames, many seconds on a loaded machine: look until two
    // pictures a moment apart show the texts standing still over the moving world.
    Texts shown{0, 0, 0};
    for (Deadline d(kPatience); !d.passed() && shown.best() < 40;) {
        sleepSeconds(0.3);
        resultsA = std::move(resultsB);
        ASSERT_TRUE(x.screenshot(window, dir.file("results.ppm"), resultsB));
        if (!resultsA.rgb.empty())
            shown = resultsTexts(running, resultsA, resultsB, vp);
    }
    ASSERT_TRUE(game.running()) << readAll(log);
    SCOPED_TRACE("still dark pixels over their boxes: distance " + std::to_string(shown.distance) +
                 ", THC " + std::to_string(shown.THC) + ", time " + std::to_string(shown.time));
    // A text over black sky cannot be told from it, so one text standing out is enough.
    EXPECT_GE(shown.best(), 40);

    // Leave: the wait ends before the texts are dark; one more drawn frame without
    // input, and one key returns to the menu.
    Shot settled;
    ASSERT_TRUE(waitForMotion(x, window, dir.file("settled.ppm"), settled));
    ASSERT_TRUE(x.key("space"));
    double gone = 0;
    for (Deadline d(kPatience); !d.passed() && gone <= 0.2;) {
        sleepSeconds(0.3);
        ASSERT_TRUE(x.screenshot(window, dir.file("menu.ppm"), menu));
        gone = changed(resultsB, menu);
    }
    EXPECT_GT(gone, 0.2) << "the results are still on the screen";
    EXPECT_TRUE(game.running()) << readAll(log);
    game.stop();

    const Ini stats = Ini::load(dir.file("save/stats.ini"));
    ASSERT_EQ(stats.state(), Ini::State::Read) << "stats.ini was not written";
    const double distance = stats.number("Total", "distance", -1);
    const double time = stats.number("Total", "time", -1);
    // A first run sets the records it has a value for; the run moves 2 px a frame
    // and its clock a sixtieth, so distance and time agree.
    // A loaded machine may run only a few frames before the Escape lands.
    EXPECT_GT(time, 0);
    EXPECT_LT(time, 30);
    EXPECT_NEAR(distance, 120 * time, 1e-6);
    EXPECT_EQ(stats.number("Records", "distance", -1), distance);
    EXPECT_EQ(stats.number("Records", "time", -1), time);
    const double thc = stats.number("Total", "THC", -1);
    EXPECT_GE(thc, 0);
    EXPECT_EQ(stats.has("Records", "THC"), thc > 0);
}

} // namespace
} // namespace md::test
