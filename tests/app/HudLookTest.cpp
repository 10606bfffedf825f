// A run's HUD painted by the real renderer: the THC bar's colour fills both of
// its rows.

#include "Harness.hpp"
#include "WindowPicture.hpp"
#include "player/Player.hpp"
#include "player/PlayerHud.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace md::test {

namespace {

// A run whose THC bar shows a good way filled; opaque, so the fill's own colour
// is what the window shows where nothing covers it.
void filledBar(Harness& h) {
    Player* p = nullptr;
    for (int f = 0; f < 600; f += 30) {
        p = h.find<Player>();
        if (p && p->meter.currLength > 20)
            break;
        G.currentTHC += 500;
        h.frames(30);
    }
    ASSERT_TRUE(p);
    ASSERT_GT(p->meter.currLength, 20);
    p->meter.alpBarTHC = 1;
    h.frames(1);
}

} // namespace

TEST(HudLook, TheThcBarsColourShowsOnBothOfItsRows) {
    SdlVideo video;
    ASSERT_TRUE(video.ok()) << SDL_GetError();
    Harness h({.autoplay = true});
    ASSERT_NO_FATAL_FAILURE(filledBar(h));
    WindowPicture pic(1920, 1080, h.canvas().fonts());
    pic.paint(h.canvas(), h.world().portWidth(), h.world().portHeight());
    std::vector<uint32_t> frame(size_t(1920) * 1080);
    for (int y = 0; y < 1080; ++y)
        for (int x = 0; x < 1920; ++x)
            frame[size_t(y) * 1920 + x] = pic.at(x, y);

    // The fill alone, as the frame gives it.
    const DrawCmd* fill = nullptr;
    for (const DrawCmd& d : h.canvas().commands())
        if (d.kind == DrawCmd::Kind::Rect && d.y == kHudInset &&
            d.y2 == kHudInset + h.find<Player>()->meter.widithBar)
            fill = &d;
    ASSERT_TRUE(fill);
    Canvas only(h.canvas().sprites(), h.canvas().fonts());
    only.beginFrame();
    only.setWorldSpace(fill->view);
    only.setGrid(fill->grid);
    only.rectCorners(fill->x, fill->y, fill->x2, fill->y2, fill->colors);
    pic.paint(only, h.world().portWidth(), h.world().portHeight());

    // Ten window pixels a grid pixel; the moving end rides the fill's first two
    // columns, from wherever its left end rounds to.
    const int right = int(fill->x - fill->view.left) * 10;
    const int left = (int(std::ceil(fill->x2 - fill->view.left)) + 2) * 10;
    int checked = 0, covered = 0;
    for (int y = int(kHudInset) * 10; y < int(kHudInset) * 10 + 20; ++y)
        for (int x = left; x < right; ++x) {
            ++checked;
            covered += frame[size_t(y) * 1920 + x] != pic.at(x, y);
        }
    EXPECT_GT(checked, 20 * 180);
    EXPECT_EQ(covered, 0) << "of " << checked << " pixels of the fill's two rows";
}

} // namespace md::test
