// A run's HUD painted by the real renderer: the THC bar's colour fills both of
// its rows, and the debug overlay keeps off the bar and the clock.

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

// Window pixels of the run's HUD drawn alone: the THC bar's pictures and the clock.
struct Hud {
    InkBox bar, clock;
};
Hud hudInk(Harness& h, WindowPicture& pic) {
    Hud hud;
    Canvas only(h.canvas().sprites(), h.canvas().fonts());
    only.beginFrame();
    for (const DrawCmd& d : h.drawsOf("spr_THC_bar")) {
        only.setWorldSpace(d.view);
        only.setGrid(d.grid);
        only.sprite({.sprite = "spr_THC_bar", .frame = d.frame, .x = d.x, .y = d.y});
    }
    pic.paint(only, h.world().portWidth(), h.world().portHeight());
    for (int y = 0; y < pic.height(); ++y)
        for (int x = 0; x < pic.width(); ++x)
            if (pic.at(x, y) != 0)
                hud.bar.add(x, y);
    std::vector<DrawCmd> clock;
    for (const DrawCmd& d : h.canvas().commands())
        if (d.kind == DrawCmd::Kind::Text && d.asset == "fnt_04b03_6")
            clock.push_back(d);
    if (clock.size() == 1)
        hud.clock =
            textInk(pic, h.canvas(), clock, h.world().portWidth(), h.world().portHeight())[0];
    return hud;
}

bool meet(const InkBox& a, const InkBox& b) {
    return !a.empty() && !b.empty() && a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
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

TEST(HudLook, TheDebugOverlayKeepsOffTheThcBarAndTheClock) {
    SdlVideo video;
    ASSERT_TRUE(video.ok()) << SDL_GetError();
    const std::pair<int, int> sizes[] = {{1280, 800}, {1366, 768}, {1920, 1080}, {3840, 2160}};
    for (const auto& [w, hgt] : sizes) {
        SCOPED_TRACE(::testing::Message() << w << "x" << hgt);
        Harness h({.autoplay = true});
        h.window().setSize(w, hgt);
        ASSERT_NO_FATAL_FAILURE(filledBar(h));
        h.tap(Key::F3);
        h.frames(1);
        WindowPicture pic(w, hgt, h.canvas().fonts());
        const Hud hud = hudInk(h, pic);
        ASSERT_FALSE(hud.bar.empty());
        ASSERT_FALSE(hud.clock.empty());
        std::vector<DrawCmd> overlay;
        for (const DrawCmd& d : h.canvas().commands())
            if (d.kind == DrawCmd::Kind::Text && d.space == Space::Gui && !d.text.empty())
                overlay.push_back(d);
        ASSERT_GT(overlay.size(), 20u);
        const std::vector<InkBox> ink =
            textInk(pic, h.canvas(), overlay, h.world().portWidth(), h.world().portHeight());
        int shown = 0;
        for (size_t i = 0; i < overlay.size(); ++i) {
            SCOPED_TRACE(overlay[i].text);
            shown += ink[i].empty() ? 0 : 1; // the longest columns run off small windows
            EXPECT_FALSE(meet(ink[i], hud.bar));
            EXPECT_FALSE(meet(ink[i], hud.clock));
        }
        EXPECT_GT(shown, 20);
    }
}

} // namespace md::test
