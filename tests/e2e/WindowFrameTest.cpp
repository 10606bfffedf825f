// The default window under a window manager that frames it with a title bar:
// the whole frame stays on the screen, so nothing of the game is cut off.

#include "Harness.hpp"
#include "Wait.hpp"
#include "X11Session.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace md::test {
namespace {

constexpr int kScreenW = 1280, kScreenH = 720;

struct Frame {
    int x = 0, y = 0, w = 0, h = 0;               // the game's own area
    int left = 0, right = 0, top = 0, bottom = 0; // the frame around it
    bool known = false;
    bool onScreen() const {
        return known && top > 0 && x - left >= 0 && y - top >= 0 && x + w + right <= kScreenW &&
               y + h + bottom <= kScreenH;
    }
    std::string text() const {
        std::ostringstream s;
        s << w << "x" << h << " at " << x << "," << y << ", frame " << left << " " << right << " "
          << top << " " << bottom;
        return s.str();
    }
};

int field(const std::string& text, const std::string& label) {
    const size_t at = text.find(label);
    return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + label.size());
}

Frame frameOf(const X11Session& x, unsigned long window) {
    Frame f;
    std::string info, extents;
    const std::string id = std::to_string(window);
    if (!x.run("xwininfo -id " + id, &info) ||
        !x.run("xprop -id " + id + " _NET_FRAME_EXTENTS", &extents))
        return f;
    f.x = field(info, "Absolute upper-left X:"), f.y = field(info, "Absolute upper-left Y:");
    f.w = field(info, "Width:"), f.h = field(info, "Height:");
    const size_t eq = extents.find("= ");
    if (eq == std::string::npos)
        return f;
    f.known = std::sscanf(extents.c_str() + eq + 2, "%d, %d, %d, %d", &f.left, &f.right, &f.top,
                          &f.bottom) == 4;
    return f;
}

TEST(WindowFrame, TheDefaultWindowFitsTheScreenWithItsTitleBar) {
    X11Session x{kScreenW, kScreenH};
    std::string missing;
    if (!X11Session::toolsPresent(missing))
        GTEST_SKIP() << missing;
    if (!x.ready())
        GTEST_SKIP() << "no X server: " << x.error();
    if (!x.startWindowManager(missing, "openbox"))
        GTEST_SKIP() << missing;
    TempDir dir;
    std::string error;
    // No screen.ini: the window asks for the whole display.
    Child game = Child::spawn({MOONDASH_BINARY, "--windowed", "--data-dir", dir.file("save")},
                              x.gameEnvironment(), dir.file("game.log"), error);
    ASSERT_GE(game.pid(), 0) << error;
    unsigned long window = 0;
    ASSERT_TRUE(waitUntil(
        [&] { return game.running() && (window = x.findWindow("Moondash")) != 0; }, 90, 0.1))
        << std::ifstream(dir.file("game.log")).rdbuf();
    // The game fits the window again once the frame is known, some frames after
    // it was mapped: a window on the screen before that may not be the last word.
    Frame f;
    const auto fills = [&] { return f.h + f.top + f.bottom == kScreenH; };
    EXPECT_TRUE(waitUntil([&] { return (f = frameOf(x, window)).onScreen() && fills(); }, 90, 0.1))
        << f.text();
    EXPECT_TRUE(f.onScreen()) << f.text();
    // And it still fills what the screen leaves, less the frame.
    EXPECT_EQ(f.h + f.top + f.bottom, kScreenH) << f.text();
}

} // namespace
} // namespace md::test
