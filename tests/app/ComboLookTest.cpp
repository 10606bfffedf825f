// The combo's ringed text painted by the real renderers: drawn as one composed
// picture it looks as the eight ink copies and the glyphs drawn one by one did.

#include "Harness.hpp"
#include "WindowPicture.hpp"

#include <cmath>
#include <gtest/gtest.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace md::test {

namespace {

constexpr Rgb kBackdrop{90, 140, 200};

// The combo's multiplier as a run shows it once four pickups came in four
// frames: fed to the meter as the pickups feed it, so that nothing of the
// course or the runner's moves decides what is drawn (the clock is ringed too).
std::optional<DrawCmd> firstCombo(Harness& h) {
    h.frames(120); // past the camera's opening pan
    for (int pickup = 0; pickup < 4; ++pickup) {
        G.toAddTHC += 8;
        h.frames(1);
    }
    for (int f = 0; f < 30; ++f) {
        h.frames(1);
        for (const DrawCmd& d : h.canvas().commands())
            if (d.kind == DrawCmd::Kind::Text && d.ring && d.text.starts_with("x"))
                return d;
    }
    return std::nullopt;
}

// The text over a plain backdrop: as asked for (one ringed call), or as it was
// drawn before, eight ink copies out along the window's axes, then the text.
// The copies are scaled by fit, so that their font pixel is the ringed text's:
// a whole number of the view's pixels. They stand a font pixel out, where a
// world unit put them before: grid text keeps to its own pixels' grid now.
void paintCombo(Canvas& c, const DrawCmd& d, bool asCopies, double fit = 1) {
    c.beginFrame();
    c.setWorldSpace(d.view);
    c.setGrid(d.grid);
    c.rect(d.view.left, d.view.top, d.view.right(), d.view.bottom(), kBackdrop);
    TextDraw t = textDrawOf(d);
    if (!asCopies) {
        c.text(d.text, t);
        return;
    }
    t.ring = std::nullopt;
    t.xscale *= fit, t.yscale *= fit;
    TextDraw ring = t;
    ring.color(*d.ring);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx != 0 || dy != 0) {
                ring.x = t.x + dx * t.xscale * c.fonts().pixel(d.asset);
                ring.y = t.y + dy * t.yscale * c.fonts().pixel(d.asset);
                c.text(d.text, ring);
            }
    c.text(d.text, t);
}

bool near(uint32_t p, Rgb c) {
    const int r = int(p >> 16 & 0xff), g = int(p >> 8 & 0xff), b = int(p & 0xff);
    return std::abs(r - c.r) <= 2 && std::abs(g - c.g) <= 2 && std::abs(b - c.b) <= 2;
}

struct Look {
    InkBox box; // all but the backdrop
    int glyph = 0, ink = 0, other = 0;
    std::vector<bool> isGlyph;
};

Look look(const WindowPicture& pic, Rgb colour, Rgb ink) {
    Look l;
    l.isGlyph.assign(pic.pixels().size(), false);
    for (int y = 0; y < pic.height(); ++y)
        for (int x = 0; x < pic.width(); ++x) {
            const uint32_t p = pic.at(x, y);
            if (near(p, kBackdrop) || p == 0) // 0: the bars round the picture
                continue;
            l.box.add(x, y);
            if (near(p, colour)) {
                ++l.glyph;
                l.isGlyph[size_t(y) * pic.width() + x] = true;
            } else if (near(p, ink)) {
                ++l.ink;
            } else {
                ++l.other;
            }
        }
    return l;
}

// Glyph pixels with the backdrop within r pixels in any of eight directions.
// Past the window's edge is no backdrop: the zoomed bonus runs off the right.
int unringed(const WindowPicture& pic, const Look& l, int r) {
    int open = 0;
    for (int y = 0; y < pic.height(); ++y)
        for (int x = 0; x < pic.width(); ++x) {
            if (!l.isGlyph[size_t(y) * pic.width() + x])
                continue;
            for (int dy = -r; dy <= r; dy += r)
                for (int dx = -r; dx <= r; dx += r) {
                    // Past the window's edge is no backdrop: the zoomed bonus runs off it.
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= pic.width() || ny >= pic.height())
                        continue;
                    if (near(pic.at(nx, ny), kBackdrop)) {
                        ++open;
                        dy = dx = r + 1; // one count a pixel
                    }
                }
        }
    return open;
}

void compare(WindowPicture& pic, Canvas& c, const DrawCmd& d, const Viewport& vp, double viewW,
             double viewH) {
    const double fontPixel = c.fonts().pixel(d.asset) * vp.gridScale;
    paintCombo(c, d, true, textPixel(fontPixel, vp.gridScale) / fontPixel);
    pic.paint(c, viewW, viewH);
    const Look before = look(pic, d.colors[0], *d.ring);
    paintCombo(c, d, false);
    pic.paint(c, viewW, viewH);
    const Look now = look(pic, d.colors[0], *d.ring);

    ASSERT_GT(before.glyph, 0);
    ASSERT_GT(before.ink, 0);
    EXPECT_GT(now.glyph, 0);
    EXPECT_GT(now.ink, 0);
    EXPECT_LE(now.other, now.ink / 100) << "colours neither ink nor the text's";

    // The ring is a font pixel, in the text's own axes for the ringed text and
    // in the window's for the copies. And the copies, each turned from the wide
    // atlas by the software renderer's triangles, came out up to a font pixel
    // taller than the glyphs are. So: the same box within a font pixel, the
    // same glyphs within a fifth.
    const int k = static_cast<int>(textPixel(fontPixel, vp.gridScale) * d.yscale);
    const int slack = 1 + k;
    EXPECT_NEAR(now.box.x0, before.box.x0, slack);
    EXPECT_NEAR(now.box.x1, before.box.x1, slack);
    EXPECT_NEAR(now.box.y0, before.box.y0, slack);
    EXPECT_NEAR(now.box.y1, before.box.y1, slack);
    EXPECT_NEAR(now.glyph, before.glyph, before.glyph / 5);
    EXPECT_NEAR(now.ink, before.ink, before.ink * 3 / 10);

    // Ink all round every glyph: nothing of the backdrop within half a ring's width.
    EXPECT_EQ(unringed(pic, now, std::max(1, k / 2)), 0);
}

struct Backend {
    const char* name;
    const char* driver;
    WindowPicture::Into into;
};

void compareOn(const Backend& b) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, b.driver, SDL_HINT_OVERRIDE);
    SdlVideo video;
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    ASSERT_TRUE(video.ok()) << SDL_GetError();
    Harness h;
    std::optional<DrawCmd> combo = firstCombo(h);
    ASSERT_TRUE(combo) << "no combo showed";
    // The canvas keeps a frame's texts only until its next frame, and more run here.
    const std::string text(combo->text);
    combo->text = text;
    const std::pair<int, int> sizes[] = {{1280, 800}, {1920, 1080}};
    for (const auto& [w, hgt] : sizes) {
        h.window().setSize(w, hgt);
        h.frames(1);
        WindowPicture pic(w, hgt, h.canvas().fonts(), b.into);
        if (!pic.ok() && b.into == WindowPicture::Into::Gpu)
            GTEST_SKIP() << "no " << b.name << " renderer here: " << SDL_GetError();
        ASSERT_TRUE(pic.ok()) << b.name << ": " << SDL_GetError();
        Canvas c(h.canvas().sprites(), h.canvas().fonts());
        // As it counts, and the bonus at the start of its zoom.
        DrawCmd bonus = *combo;
        bonus.xscale = bonus.yscale = 3;
        bonus.colors = {Rgb{255, 255, 0}, {255, 255, 0}, {255, 255, 0}, {255, 255, 0}};
        for (DrawCmd d : {*combo, bonus}) {
            SCOPED_TRACE(::testing::Message() << pic.rendererName() << " " << w << "x" << hgt
                                              << " \"" << d.text << "\" at " << d.xscale);
            compare(pic, c, d, h.world().viewport(), h.world().portWidth(), h.world().portHeight());
        }
    }
}

} // namespace

TEST(ComboLook, TheRingedTextLooksAsItsCopiesDidOnTheSoftwareRenderer) {
    compareOn({"software", "dummy", WindowPicture::Into::Texture});
}

TEST(ComboLook, TheRingedTextLooksAsItsCopiesDidOnOpenGl) {
#if defined(__SANITIZE_ADDRESS__)
    // Mesa's GL driver keeps allocations past its unloading; the software
    // renderer's test above watches our own.
    __lsan::ScopedDisabler driverLeaks;
#endif
    compareOn({"OpenGL", "offscreen", WindowPicture::Into::Gpu});
}

} // namespace md::test
