// Sprite frames packed together into shared textures: each must come out of
// its own box only, whatever is packed beside it.

#include "SdlOffscreen.hpp"
#include "platform/gfx/AtlasPacker.hpp"
#include "platform/sdl/SdlSpriteTextures.hpp"

#include <gtest/gtest.h>
#include <random>

namespace md::test {

namespace {

// Checks two layers of the sprite atlas: the packer that hands out places on a page, and the
// textures and drawing built on it. The packer tests work on bare rectangles, with no renderer.
// The fixture then writes small PNGs and a manifest to a temporary directory, loads them, and
// draws them through an offscreen canvas whose pixels are read back. Since neighbours have
// different solid colours, a single texel taken from the wrong box shows up as a wrong colour. The
// last test goes below the canvas and reads the packed texture itself, box by box.
struct Rect {
    int x, y, w, h;
};

// Boxes are half-open, so ones that only touch do not overlap: with x 0, w 4 beside x 4, w 4 the
// test 4 < 4 fails.
bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

} // namespace

TEST(AtlasPacker, PlacesWithoutOverlapInsideThePageAndFillsItNearlyFull) {
    AtlasPacker p(128, 64);
    // The seed fixes the generator's numbers, but how the distribution turns them into sides is up
    // to the standard library, so the fill bound below may meet other sizes on another toolchain.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> side(1, 40);
    std::vector<Rect> placed;
    int refused = 0;
    for (int i = 0; i < 400; ++i) {
        const int w = side(rng), h = side(rng);
        const auto spot = p.place(w, h);
        // A refusal does not end the run: a smaller rectangle later on may still fit a gap, and
        // those late ones help bring the page up to the fill asked for below.
        if (!spot) {
            ++refused;
            continue;
        }
        const Rect r{spot->x, spot->y, w, h};
        ASSERT_GE(r.x, 0);
        ASSERT_GE(r.y, 0);
        ASSERT_LE(r.x + w, 128);
        ASSERT_LE(r.y + h, 64);
        for (const Rect& q : placed)
            ASSERT_FALSE(overlap(r, q)) << i;
        placed.push_back(r);
    }
    EXPECT_GT(refused, 0) << "the page filled up";
    int area = 0;
    for (const Rect& r : placed)
        area += r.w * r.h;
    // Stacking along a skyline leaves an eighth or more of such a page empty.
    EXPECT_GT(area, 128 * 64 * 93 / 100) << "the room left under and beside others is used";
    EXPECT_GT(placed.size(), 10u);
    // One too wide, one too tall and one with no width: each is refused whatever room is left.
    EXPECT_FALSE(p.place(129, 1));
    EXPECT_FALSE(p.place(1, 65));
    EXPECT_FALSE(p.place(0, 4));
}

TEST(AtlasPacker, SmallRectanglesFillTheLowGroundBesideATallOne) {
    AtlasPacker p(64, 64);
    // Leaves a strip 48 wide beside it and 4 rows free above it, the two places the next calls
    // must find.
    ASSERT_TRUE(p.place(16, 60));
    const auto a = p.place(48, 10), b = p.place(48, 10);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->x, 16);
    EXPECT_EQ(a->y, 0);
    EXPECT_EQ(b->x, 16);
    EXPECT_EQ(b->y, 10);
    // Takes rows 60 to 63 across the whole width, so afterwards not even a single full-width row
    // remains.
    EXPECT_TRUE(p.place(64, 4)) << "above the tallest";
    EXPECT_FALSE(p.place(64, 1));
}

namespace {

constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kYellow{255, 255, 0},
    kMagenta{255, 0, 255}, kCyan{0, 255, 255};

// Solid sprites of distinct colours, packed side by side, and a strip whose
// frames are trimmed differently: a full one, one with a small mark in a
// clear frame, and an empty one.
class Packed : public ::testing::Test {
protected:
    // The pictures and the manifest must be on disk before the load at the end.
    void SetUp() override {
        auto solid = [&](const char* file, int w, int h, Rgb c) {
            savePng(dir_.file(file), w, h,
                    std::vector<uint32_t>(size_t(w * h), rgba(c.r, c.g, c.b)));
        };
        solid("a.png", 3, 5, kRed);
        solid("b.png", 7, 2, kGreen);
        solid("c.png", 1, 1, kBlue);
        solid("d.png", 5, 5, kCyan);
        // Three 4x4 frames side by side, all clear to begin with; columns 8 to 11 are never
        // written, which makes the third frame the empty one.
        std::vector<uint32_t> strip(12 * 4, 0);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                strip[size_t(y * 12 + x)] = rgba(kYellow.r, kYellow.g, kYellow.b);
        // Row 2, strip columns 5 and 6: within the second frame that is x 1 to 2, y 2, the box the
        // later tests expect.
        strip[size_t(2 * 12 + 4 + 1)] = strip[size_t(2 * 12 + 4 + 2)] = rgba(255, 0, 255);
        savePng(dir_.file("strip.png"), 12, 4, strip);
        dir_.write("sprites.json", R"({"sprites": [
            {"name": "spr_a", "file": "a.png", "origin": [1, 2]},
            {"name": "spr_b", "file": "b.png"},
            {"name": "spr_c", "file": "c.png"},
            {"name": "spr_d", "file": "d.png"},
            {"name": "spr_strip", "file": "strip.png", "frames": 3}
        ]})");
        out_.sprites().loadManifest(dir_.file("sprites.json"));
        // A fatal failure in SetUp keeps the test body from running, so no test draws with half a
        // manifest.
        ASSERT_TRUE(out_.sprites().errors().empty());
    }

    // Everything goes into the renderer's atlas before any is drawn alone.
    void packAll() {
        Canvas& c = out_.begin();
        for (const char* s : {"spr_a", "spr_b", "spr_c", "spr_d"})
            c.sprite({.sprite = s, .x = 0, .y = 0});
        // The empty third frame is asked for as well, so it goes through the same path as the
        // others.
        for (int f = 0; f < 3; ++f)
            c.sprite({.sprite = "spr_strip", .frame = double(f), .x = 0, .y = 0});
        out_.paint();
    }

    // Counts the lit pixels, and fails on any that is not the sprite's colour.
    int lit(Rgb want) {
        int n = 0;
        for (int y = 0; y < out_.height(); ++y)
            for (int x = 0; x < out_.width(); ++x) {
                const SDL_Color p = out_.at(x, y);
                // Black counts as background, so the sprites' own colours must never be black.
                if (p.r + p.g + p.b == 0)
                    continue;
                ++n;
                // With no tolerance, an edge blended with the background or a neighbour fails too.
                EXPECT_TRUE(colorNear(p, want, 0)) << "at " << x << ", " << y;
            }
        return n;
    }

    // Declared before the canvas and so destroyed after it: the directory outlives the sprites
    // loaded from it.
    TempDir dir_;
    Offscreen out_{192, 108, true};
};

} // namespace

TEST_F(Packed, EachSpriteDrawsItsOwnBoxAndNothingOfItsNeighbours) {
    packAll();
    struct Case {
        const char* sprite;
        int frame;
        Rgb colour;
        // For spr_a the origin moves the corner to 40 - 1 * 4 = 36 and 40 - 2 * 4 = 32, and 3x5
        // becomes 12x20. The mark, 2x1 at (1, 2) in its frame, starts at 40 + 4 = 44 and 40 + 8 =
        // 48, so trimming must not shift it.
        int x0, y0, w, h; // where the ink must be, scaled 4 at (40, 40)
    };
    const Case cases[] = {
        {"spr_a", 0, kRed, 36, 32, 12, 20}, // origin (1, 2)
        {"spr_b", 0, kGreen, 40, 40, 28, 8},      {"spr_c", 0, kBlue, 40, 40, 4, 4},
        {"spr_d", 0, kCyan, 40, 40, 20, 20},      {"spr_strip", 0, kYellow, 40, 40, 16, 16},
        {"spr_strip", 1, kMagenta, 44, 48, 8, 4}, // the mark, trimmed out of its frame
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.sprite << " frame " << k.frame);
        out_.begin().sprite({.sprite = k.sprite,
                             .frame = double(k.frame),
                             .x = 40,
                             .y = 40,
                             .xscale = 4,
                             .yscale = 4});
        out_.paint();
        // The count together with the box's size proves a filled rectangle: a hole would lower the
        // count, a stray pixel would widen the box.
        EXPECT_EQ(lit(k.colour), k.w * k.h);
        const Offscreen::Box b = out_.ink();
        EXPECT_EQ(b.x0, k.x0);
        EXPECT_EQ(b.y0, k.y0);
        EXPECT_EQ(b.w(), k.w);
        EXPECT_EQ(b.h(), k.h);
    }
    out_.begin().sprite({.sprite = "spr_strip", .frame = 2, .x = 40, .y = 40, .xscale = 4});
    out_.paint();
    EXPECT_TRUE(out_.ink().empty()) << "an empty frame draws nothing";
}

TEST_F(Packed, TurnedMirroredAndOddlyScaledSpritesStayOfOneColour) {
    packAll();
    struct Case {
        double xscale, yscale, rotation;
    };
    // Mirrored, quarter-turned, fractional and oblique cases, where sampling falls between texels.
    // Exact sizes are not checked here, only that something is drawn and in one colour.
    const Case cases[] = {{-3, 3, 0}, {3, -2, 90}, {2.5, 3.7, 0}, {3, 3, 30}, {1.3, 1.3, 217}};
    for (const Case& k : cases)
        for (const char* s : {"spr_a", "spr_b", "spr_d"}) {
            SCOPED_TRACE(::testing::Message() << s << " scaled " << k.xscale << " x " << k.yscale
                                              << " turned " << k.rotation);
            out_.begin().sprite({.sprite = s,
                                 .x = 96,
                                 .y = 54,
                                 .xscale = k.xscale,
                                 .yscale = k.yscale,
                                 .rotation = k.rotation});
            out_.paint();
            // Index 4 is the letter after "spr_".
            const Rgb want = s[4] == 'a' ? kRed : s[4] == 'b' ? kGreen : kCyan;
            EXPECT_GT(lit(want), 0);
        }
}

TEST_F(Packed, FramesShareATextureAndKeepApartByAClearBorder) {
    // A separate set of textures on the same renderer, so the page count below covers only the
    // frames asked for here.
    SdlSpriteTextures textures(out_.renderer().sdl());
    std::vector<const SdlSpriteTextures::Frame*> frames;
    for (const char* s : {"spr_a", "spr_b", "spr_c", "spr_d"})
        frames.push_back(textures.get(out_.sprites().get(s), 0));
    const Sprite& strip = out_.sprites().get("spr_strip");
    frames.push_back(textures.get(strip, 0));
    frames.push_back(textures.get(strip, 1));
    EXPECT_EQ(textures.get(strip, 2), nullptr);
    // Three frames, so 4 wraps to 1, the frame pushed last; the same pointer must come back, not a
    // second copy.
    EXPECT_EQ(textures.get(strip, 4), frames.back()) << "frames wrap round the strip";
    EXPECT_EQ(textures.pages(), 1u);

    const SdlSpriteTextures::Frame& mark = *frames.back();
    // The box is in frame pixels and its far edges are exclusive: columns 1 and 2 give x1 = 3, row
    // 2 gives y1 = 3.
    EXPECT_EQ(mark.x0, 1);
    EXPECT_EQ(mark.y0, 2);
    EXPECT_EQ(mark.x1, 3);
    EXPECT_EQ(mark.y1, 3);

    // Each box copied out of the texture with its border: the border is clear,
    // the box all lit.
    SDL_Renderer* r = out_.renderer().sdl();
    int tw = 0, th = 0;
    SDL_QueryTexture(frames[0]->texture, nullptr, nullptr, &tw, &th);
    std::vector<Rect> boxes;
    std::vector<SDL_Color> px(size_t(out_.width() * out_.height()));
    for (const auto* f : frames) {
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->texture, frames[0]->texture);
        // Whole texels, as many as the box kept.
        const float x0 = f->uv0.x * float(tw), y0 = f->uv0.y * float(th);
        const float x1 = f->uv1.x * float(tw), y1 = f->uv1.y * float(th);
        // A fractional edge would sample part of a neighbouring texel.
        for (float t : {x0, y0, x1, y1})
            EXPECT_EQ(t, std::floor(t));
        const int w = int(x1 - x0), h = int(y1 - y0);
        EXPECT_EQ(w, f->x1 - f->x0);
        EXPECT_EQ(h, f->y1 - f->y0);
        // Kept without its border and compared with earlier boxes grown by one texel, so two
        // frames may share a border. After a box on x 1 to 3, the next may start at 5 but not at
        // 4.
        const Rect inner{int(x0), int(y0), w, h};
        for (const Rect& q : boxes)
            EXPECT_FALSE(overlap(inner, q)) << "a neighbour within the border";
        boxes.push_back({inner.x - 1, inner.y - 1, w + 2, h + 2});

        // The target must be black first, or texels left by the previous frame would show through
        // the clear border.
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        // Source and target are the same size, so each texel lands on one pixel unscaled.
        const SDL_Rect src{inner.x - 1, inner.y - 1, w + 2, h + 2}, dst{0, 0, w + 2, h + 2};
        SDL_RenderCopy(r, f->texture, &src, &dst);
        // The whole target is read, hence rows of the canvas width, not of w + 2, when indexing
        // below.
        SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), out_.width() * 4);
        for (int y = 0; y < h + 2; ++y)
            for (int x = 0; x < w + 2; ++x) {
                const SDL_Color p = px[size_t(y * out_.width() + x)];
                const bool border = x == 0 || y == 0 || x == w + 1 || y == h + 1;
                EXPECT_EQ(p.r + p.g + p.b > 0, !border) << "texel " << x << ", " << y;
            }
    }
}

} // namespace md::test
