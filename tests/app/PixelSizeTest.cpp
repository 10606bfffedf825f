// Pixel sizes measured on screen: every run of one colour along a row or a
// column of the painted window is a whole number of one pixel size. A second
// size shows as runs that are not (a pixel of 12 beside one of 13, a seam).

#include "../menu/MenuTestSupport.hpp"
#include "Harness.hpp"
#include "WindowPicture.hpp"
#include "menu/MenuLayout.hpp"
#include "menu/MenuState.hpp"
#include "menu/RoomMenu.hpp"
#include "platform/sdl/SdlRenderer.hpp"

#include <gtest/gtest.h>
#include <numeric>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif
#include <set>

namespace md::test {

namespace {

// The lengths of the runs of one colour inside the box, along rows and columns;
// the first and last of each line are cut by the box and left out.
std::vector<int> runLengths(const WindowPicture& pic, int x0, int y0, int x1, int y1) {
    std::vector<int> out;
    auto line = [&](int n, auto at) {
        int start = 0;
        bool first = true;
        for (int i = 1; i <= n; ++i)
            if (i == n || at(i) != at(i - 1)) {
                if (!first && i < n)
                    out.push_back(i - start);
                first = false;
                start = i;
            }
    };
    for (int y = y0; y < y1; ++y)
        line(x1 - x0, [&](int i) { return pic.at(x0 + i, y); });
    for (int x = x0; x < x1; ++x)
        line(y1 - y0, [&](int i) { return pic.at(x, y0 + i); });
    return out;
}

// How many runs are no whole number of `size`.
int offSize(const std::vector<int>& runs, int size) {
    return int(std::count_if(runs.begin(), runs.end(), [&](int r) { return r % size != 0; }));
}

int gcdOf(const std::vector<int>& runs) {
    int g = 0;
    for (int r : runs)
        g = std::gcd(g, r);
    return g;
}

struct Size {
    int w, h, k; // window, and window pixels per art pixel of the run
};
constexpr Size kSizes[] = {{1280, 800, 6}, {1366, 768, 7}, {1920, 1080, 10}, {3840, 2160, 20}};

// SDL's own scaled copy rounds its step on the largest window; the window's
// own copy does not (see the pixel grid's tests).
WindowPicture::Into into(const Size& s) {
    return s.w > 2000 ? WindowPicture::Into::Window : WindowPicture::Into::Texture;
}

// The frame's logo into only, alone, untinted and opaque (only its pixels'
// size is asked); the logo's draws, to see it rock and pulse.
std::vector<DrawCmd> logoAlone(const Canvas& frame, Canvas& only) {
    only.beginFrame();
    std::vector<DrawCmd> logos;
    for (const DrawCmd& d : frame.commands())
        if (d.kind == DrawCmd::Kind::Sprite && d.asset == "spr_logo") {
            logos.push_back(d);
            only.setWorldSpace(d.view);
            SpriteDraw logo = spriteDrawOf(d);
            logo.tint = kWhite, logo.alpha = 1;
            only.sprite(logo);
        }
    return logos;
}

} // namespace

TEST(PixelSize, ARunShowsOnePixelSizeHudAndTextsIncluded) {
    SdlVideo video;
    ASSERT_TRUE(video.ok()) << SDL_GetError();
    for (const Size& s : kSizes) {
        SCOPED_TRACE(::testing::Message() << s.w << "x" << s.h);
        Harness h({.autoplay = true});
        h.window().setSize(s.w, s.h);
        WindowPicture pic(s.w, s.h, h.canvas().fonts(), into(s));
        const Viewport vp = h.world().viewport();
        ASSERT_EQ(vp.gridScale, s.k);
        const int x0 = int(vp.offsetX), y0 = int(vp.offsetY);
        int runs = 0, off = 0;
        bool comboSeen = false;
        // Long enough for the combo's tilted, zooming text and a few stomps.
        for (int f = 0; f < 16; ++f) {
            h.frames(f == 0 ? 60 : 45);
            pic.paint(h.canvas(), h.world().portWidth(), h.world().portHeight());
            for (const DrawCmd& d : h.canvas().commands())
                comboSeen |= d.kind == DrawCmd::Kind::Text && d.ring && d.rotation != 0;
            const std::vector<int> r =
                runLengths(pic, x0, y0, x0 + int(vp.width), y0 + int(vp.height));
            runs += int(r.size());
            off += offSize(r, s.k);
        }
        EXPECT_GT(runs, 10000);
        EXPECT_TRUE(comboSeen) << "no tilted combo text was painted";
        EXPECT_EQ(off, 0) << "of " << runs << " runs, not whole pixels of " << s.k;
    }
}

// The logo pulses and rocks: turned at its art's resolution and enlarged by a
// whole factor, its pixels are that factor in every frame and at every size.
TEST(PixelSize, TheMenuLogoKeepsOnePixelSizeWhileItPulsesAndRocks) {
    SdlVideo video;
    ASSERT_TRUE(video.ok()) << SDL_GetError();
    for (const Size& s : kSizes) {
        SCOPED_TRACE(::testing::Message() << s.w << "x" << s.h);
        Harness h({.firstRoom = rm_menu});
        h.window().setSize(s.w, s.h);
        WindowPicture pic(s.w, s.h, h.canvas().fonts(), into(s));
        const Viewport vp = h.world().viewport();
        // The menu's picture is the run's.
        ASSERT_EQ(vp.gridScale, s.k);
        ASSERT_GT(vp.uiScale, 1);
        const RoomMenu& m = *h.find<RoomMenu>();
        const int logoPixel = textPixel(m.logo.ScaleLogo * vp.width / 640, vp.uiScale);
        EXPECT_EQ(logoPixel % vp.uiScale, 0);
        std::set<double> rotations, scales;
        for (int f = 0; f < 12; ++f) {
            h.frames(7);
            // The logo alone, over nothing.
            Canvas only(h.canvas().sprites(), h.canvas().fonts());
            for (const DrawCmd& d : logoAlone(h.canvas(), only)) {
                rotations.insert(d.rotation);
                scales.insert(d.xscale);
            }
            ASSERT_EQ(only.commands().size(), 1u) << "the logo is not drawn once";
            pic.paint(only, h.world().portWidth(), h.world().portHeight());
            const std::vector<int> r = runLengths(pic, 0, 0, s.w, s.h);
            ASSERT_GT(r.size(), 500u);
            EXPECT_EQ(gcdOf(r), logoPixel) << "frame " << f;
        }
        // It did rock and pulse meanwhile.
        EXPECT_GT(rotations.size(), 6u);
        EXPECT_GT(scales.size(), 6u);
    }
}

// The menu's picture is the run's, its scenery in the run's pixels and its
// texts and its own art (the logo, the corner buttons at 1.5 of the layout, the
// panels and the pictures on them) in whole pixels of one size of their own:
// every edge of colour lies on the grid of one of the two, with a panel closed
// and open, also where the layout's unit is no whole number of window pixels.
TEST(PixelSize, TheMenusSceneryTextsAndArtKeepToTwoPixelSizes) {
    SdlVideo video;
    ASSERT_TRUE(video.ok()) << SDL_GetError();
    for (const Size& s : kSizes) {
        SCOPED_TRACE(::testing::Message() << s.w << "x" << s.h);
        Harness h({.firstRoom = rm_menu});
        h.window().setSize(s.w, s.h);
        WindowPicture pic(s.w, s.h, h.canvas().fonts(), into(s));
        const Viewport vp = h.world().viewport();
        ASSERT_EQ(vp.gridScale, s.k);
        const int u = vp.uiScale;
        ASSERT_GT(u, 1);
        const int x0 = int(vp.offsetX), y0 = int(vp.offsetY);
        const int x1 = x0 + int(vp.width), y1 = y0 + int(vp.height);
        int edges = 0, texts = 0;
        std::set<std::string> drawn;
        std::vector<std::string> off;
        auto measure = [&](const char* when) {
            Canvas only(h.canvas().sprites(), h.canvas().fonts());
            only.beginFrame();
            for (const DrawCmd& d : h.canvas().commands()) {
                const bool art = d.kind == DrawCmd::Kind::Sprite && !d.grid;
                const bool scenery = d.kind == DrawCmd::Kind::Sprite && d.grid;
                const bool text = d.kind == DrawCmd::Kind::Text && d.space == Space::World;
                if (!art && !scenery && !text)
                    continue;
                only.setWorldSpace(d.view);
                only.setGrid(d.grid);
                if (text) {
                    only.text(d.text, textDrawOf(d));
                    texts += d.alpha > 0.5;
                    continue;
                }
                if (art && d.alpha > 0.5)
                    drawn.insert(std::string(d.asset));
                only.sprite(spriteDrawOf(d));
            }
            pic.paint(only, h.world().portWidth(), h.world().portHeight());
            auto edge = [&](int x, int y, int along) {
                ++edges;
                if (along % s.k != 0 && along % u != 0 && off.size() < 5)
                    off.push_back(std::string(when) + " at " + std::to_string(x) + "," +
                                  std::to_string(y));
                return along % s.k != 0 && along % u != 0;
            };
            int bad = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0 + 1; x < x1; ++x)
                    if (pic.at(x, y) != pic.at(x - 1, y))
                        bad += edge(x, y, x - x0);
            for (int x = x0; x < x1; ++x)
                for (int y = y0 + 1; y < y1; ++y)
                    if (pic.at(x, y) != pic.at(x, y - 1))
                        bad += edge(x, y, y - y0);
            return bad;
        };
        int bad = 0;
        for (int f = 0; f < 4; ++f) {
            h.frames(f == 0 ? 90 : 13);
            bad += measure("closed");
        }
        // The settings panel's texts, faded in.
        RoomMenu& m = *h.find<RoomMenu>();
        const Box b = configButtonBox(m);
        clickAt(h, (b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2);
        h.frames(12);
        ASSERT_EQ(m.config.showConfig, 1);
        bad += measure("settings");
        EXPECT_GT(edges, 20000);
        EXPECT_GT(texts, 5);
        for (const char* name :
             {"spr_logo", "spr_configButton", "spr_statsButton", "spr_HelpButton", "spr_exit",
              "spr_configMenu", "spr_langFlags", "spr_logoMusic"})
            EXPECT_TRUE(drawn.count(name)) << name << " was not measured";
        EXPECT_EQ(bad, 0) << "of " << edges << " edges, on neither the grid of " << s.k
                          << " nor that of " << u << ", first: " << (off.empty() ? "" : off[0]);
    }
}

} // namespace md::test

namespace md::test {

// The turned logo is the same picture on the software renderer and on OpenGL,
// pixel for pixel: both turn the art's own pixels and enlarge them whole.
TEST(PixelSize, TheTurnedLogoIsTheSamePictureOnBothRenderers) {
#if defined(__SANITIZE_ADDRESS__)
    // Mesa's GL driver keeps allocations past its unloading.
    __lsan::ScopedDisabler driverLeaks;
#endif
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SdlVideo video;
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    ASSERT_TRUE(video.ok()) << SDL_GetError();
    Harness h({.firstRoom = rm_menu});
    h.window().setSize(1920, 1080);
    WindowPicture gl(1920, 1080, h.canvas().fonts(), WindowPicture::Into::Gpu);
    if (!gl.ok())
        GTEST_SKIP() << "no OpenGL renderer here: " << SDL_GetError();
    WindowPicture soft(1920, 1080, h.canvas().fonts());
    ASSERT_TRUE(soft.ok());
    for (int f = 0; f < 6; ++f) {
        h.frames(11);
        Canvas only(h.canvas().sprites(), h.canvas().fonts());
        logoAlone(h.canvas(), only);
        ASSERT_EQ(only.commands().size(), 1u);
        gl.paint(only, h.world().portWidth(), h.world().portHeight());
        soft.paint(only, h.world().portWidth(), h.world().portHeight());
        size_t differ = 0, inked = 0;
        for (size_t i = 0; i < soft.pixels().size(); ++i) {
            differ += (soft.pixels()[i] & 0xffffff) != (gl.pixels()[i] & 0xffffff);
            inked += (soft.pixels()[i] & 0xffffff) != 0;
        }
        EXPECT_GT(inked, 50000u);
        EXPECT_EQ(differ, 0u) << "frame " << f << ", " << gl.rendererName();
    }
}

} // namespace md::test
