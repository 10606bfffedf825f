// A run painted by the real renderer at common window sizes: the world's art
// reaches the window in whole, square pixels, the same size in every frame.

#include "Harness.hpp"
#include "WindowPicture.hpp"

#include <gtest/gtest.h>

namespace md::test {

namespace {

// Grid pixels (gx, gy) that some text of the frame may cover: text is drawn at
// window resolution, over the art.
std::vector<bool> textCover(Canvas& c, const Viewport& vp, int k) {
    std::vector<bool> cover(192 * 108, false);
    for (const DrawCmd& d : c.commands()) {
        if (d.kind != DrawCmd::Kind::Text || d.space != Space::World)
            continue;
        const TextSize s = c.measure(d.asset, d.text, d.lineSep, d.wrap);
        const double w = s.width * d.xscale, h = s.height * d.yscale;
        const double x0 = d.x - (d.halign == HAlign::Left     ? 0
                                 : d.halign == HAlign::Center ? w / 2
                                                              : w);
        const double y0 = d.y - (d.valign == VAlign::Top      ? 0
                                 : d.valign == VAlign::Middle ? h / 2
                                                              : h);
        const int gx0 = int((vp.toWindowX(d.view, x0) - vp.offsetX) / k) - 2;
        const int gy0 = int((vp.toWindowY(d.view, y0) - vp.offsetY) / k) - 2;
        const int gx1 = int((vp.toWindowX(d.view, x0 + w) - vp.offsetX) / k) + 2;
        const int gy1 = int((vp.toWindowY(d.view, y0 + h) - vp.offsetY) / k) + 2;
        for (int gy = std::max(0, gy0); gy <= std::min(107, gy1); ++gy)
            for (int gx = std::max(0, gx0); gx <= std::min(191, gx1); ++gx)
                cover[size_t(gy) * 192 + gx] = true;
    }
    return cover;
}

} // namespace

TEST(PixelGrid, EveryArtPixelOfAScrollingRunIsTheSameWholeSquareInEveryFrame) {
    struct Case {
        int w, h, k; // window, and window pixels per art pixel
        WindowPicture::Into into;
    };
    // SDL's own scaled copy rounds its step at 3840 x 2160 and makes some columns
    // 21 pixels wide and others 19; the window's own copy does not.
    const Case cases[] = {{1280, 800, 6, WindowPicture::Into::Texture},
                          {1920, 1080, 10, WindowPicture::Into::Texture},
                          {3840, 2160, 20, WindowPicture::Into::Window}};
    SdlVideo video;
    ASSERT_TRUE(video.ok()) << SDL_GetError();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h);
        Harness h({.autoplay = true});
        h.window().setSize(c.w, c.h);
        WindowPicture pic(c.w, c.h, h.canvas().fonts(), c.into);
        const Viewport vp = h.world().viewport();
        ASSERT_EQ(vp.gridScale, c.k);
        const int ox = int(vp.offsetX), oy = int(vp.offsetY);
        h.frames(40); // the camera pans, the world scrolls
        int mixedBlocks = 0, barInk = 0, checked = 0;
        for (int f = 0; f < 12; ++f) {
            h.frames(1);
            pic.paint(h.canvas(), h.world().portWidth(), h.world().portHeight());
            const std::vector<bool> text = textCover(h.canvas(), vp, c.k);
            for (int gy = 0; gy < 108; ++gy)
                for (int gx = 0; gx < 192; ++gx) {
                    if (text[size_t(gy) * 192 + gx])
                        continue;
                    ++checked;
                    const uint32_t first = pic.at(ox + gx * c.k, oy + gy * c.k);
                    bool same = true;
                    for (int y = 0; y < c.k && same; ++y)
                        for (int x = 0; x < c.k && same; ++x)
                            same = pic.at(ox + gx * c.k + x, oy + gy * c.k + y) == first;
                    mixedBlocks += same ? 0 : 1;
                }
            // Just outside the picture, on every side that has a bar.
            for (int x = 0; oy > 0 && x < c.w; x += 7)
                barInk += (pic.at(x, oy - 1) != 0) + (pic.at(x, c.h - oy) != 0);
            for (int y = 0; ox > 0 && y < c.h; y += 7)
                barInk += (pic.at(ox - 1, y) != 0) + (pic.at(c.w - ox, y) != 0);
        }
        EXPECT_GT(checked, 12 * 192 * 100); // the text hides only a little
        EXPECT_EQ(mixedBlocks, 0);
        EXPECT_EQ(barInk, 0);
    }
}

// The software renderer puts a whole-factor picture into its window by hand;
// every pixel must be what SDL's own scaled copy into a texture gives where that
// copy is exact, bars, text and the HUD over the art included.
TEST(PixelGrid, TheSoftwareWindowsOwnCopyPaintsWhatSdlsScaledCopyPaints) {
    struct Case {
        int w, h; // k: 6 with bars above and below, 10 exact, 5 with bars all round, 1
    };
    const Case cases[] = {{1280, 800}, {1920, 1080}, {1000, 700}, {200, 120}};
    SdlVideo video;
    ASSERT_TRUE(video.ok()) << SDL_GetError();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h);
        Harness h({.autoplay = true});
        h.window().setSize(c.w, c.h);
        ASSERT_GT(h.world().viewport().gridScale, 0);
        WindowPicture sdlCopy(c.w, c.h, h.canvas().fonts());
        WindowPicture ownCopy(c.w, c.h, h.canvas().fonts(), WindowPicture::Into::Window);
        h.frames(60);
        for (int f = 0; f < 3; ++f) {
            h.frames(7);
            sdlCopy.paint(h.canvas(), h.world().portWidth(), h.world().portHeight());
            ownCopy.paint(h.canvas(), h.world().portWidth(), h.world().portHeight());
            ASSERT_TRUE(ownCopy.copiedByHand());
            ASSERT_FALSE(sdlCopy.copiedByHand());
            size_t differ = 0, first = 0;
            for (size_t i = 0; i < sdlCopy.pixels().size(); ++i)
                if ((sdlCopy.pixels()[i] & 0xffffff) != (ownCopy.pixels()[i] & 0xffffff) &&
                    differ++ == 0)
                    first = i;
            EXPECT_EQ(differ, 0u) << "first at (" << first % size_t(c.w) << ", "
                                  << first / size_t(c.w) << ")";
        }
    }
}

} // namespace md::test
