// The SDL renderer painting recorded frames offscreen, checked pixel by pixel.

#include "SdlOffscreen.hpp"

#include <gtest/gtest.h>

namespace md::test {

namespace {

constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255};

} // namespace

TEST(SdlRender, TintAndOpacityMultiplyTheSprite) {
    struct Case {
        Rgb tint;
        double alpha;
        Rgb over; // what the square shows over black
    };
    // The expected values are rounded: white at 0.5 over black is 127.5, so 128, and blue at 0.25
    // is 63.75, so 64.
    const Case cases[] = {
        {kWhite, 1, kWhite},
        {{255, 128, 0}, 1, {255, 128, 0}},
        {kWhite, 0.5, {128, 128, 128}},
        {{0, 0, 255}, 0.25, {0, 0, 64}},
    };
    Offscreen out(192, 108);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "alpha " << c.alpha);
        out.begin().sprite({.sprite = "spr_white",
                            .x = 10,
                            .y = 10,
                            .xscale = 10,
                            .yscale = 10,
                            .tint = c.tint,
                            .alpha = c.alpha});
        out.paint();
        EXPECT_TRUE(colorNear(out.at(30, 30), c.over));
        EXPECT_TRUE(colorNear(out.at(60, 30), kBlack)); // past the 40-pixel square
    }
}

TEST(SdlRender, AdditiveBlendingAddsToWhatIsBelow) {
    Offscreen out(192, 108);
    Canvas& c = out.begin();
    c.rect(0, 0, 192, 108, {100, 0, 0});
    // The blend mode is canvas state: it holds for the sprite and the rect after it, until it is
    // set back to Normal. The last rect then replaces the red instead of adding to it.
    c.setBlend(Blend::Additive);
    c.sprite(
        {.sprite = "spr_white", .x = 0, .y = 0, .xscale = 10, .yscale = 10, .tint = {0, 100, 0}});
    // Opacity scales what is added: 200 at 0.5 adds 100 of blue to the red 100 below, which gives
    // {100, 0, 100}.
    c.rect(60, 0, 100, 40, {0, 0, 200}, 0.5);
    c.setBlend(Blend::Normal);
    c.rect(120, 0, 160, 40, {0, 100, 0});
    out.paint();
    EXPECT_TRUE(colorNear(out.at(20, 20), {100, 100, 0}));
    EXPECT_TRUE(colorNear(out.at(80, 20), {100, 0, 100}));
    EXPECT_TRUE(colorNear(out.at(140, 20), {0, 100, 0})); // normal blending covers
    EXPECT_TRUE(colorNear(out.at(20, 80), {100, 0, 0}));
}

TEST(SdlRender, RectCornerColoursReachTheirCorners) {
    Offscreen out(192, 108);
    // The colours go clockwise from the top left: top left, top right, bottom right, bottom left.
    // Swapping the last two would exchange the blue and white corners below.
    out.begin().rectCorners(0, 0, 192, 108, {kRed, kGreen, kBlue, kWhite});
    out.paint();
    // Vertex colours interpolate across two triangles: near a corner is close to it.
    EXPECT_TRUE(colorNear(out.at(1, 1), kRed, 16));
    EXPECT_TRUE(colorNear(out.at(190, 1), kGreen, 16));
    EXPECT_TRUE(colorNear(out.at(190, 106), kBlue, 16));
    EXPECT_TRUE(colorNear(out.at(1, 106), kWhite, 16));
}

TEST(SdlRender, WorldIsScaledBetweenBlackBarsAndClippedToThem) {
    struct Case {
        Scaling scaling;
        bool grid;
        int w, h;
        int barX, barY;   // a pixel in a bar
        int pictX, pictY; // a pixel just inside the picture
    };
    const Case cases[] = {
        // 192x108 whole: twice in 400x300 (384x216 at 8, 42), once in 400x150 (at 104, 21).
        {Scaling::Integer, false, 400, 300, 7, 150, 8, 42},
        {Scaling::Integer, true, 400, 300, 200, 41, 200, 42},
        {Scaling::Integer, true, 400, 150, 103, 75, 104, 21},
        // Fitted: 400x225 between bars of 37.5; in 400x150, 266.7x150 at 66.7.
        {Scaling::Fit, false, 400, 300, 200, 36, 200, 38},
        {Scaling::Fit, true, 400, 150, 65, 75, 68, 75},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.w << "x" << k.h << " grid " << k.grid);
        Offscreen out(k.w, k.h);
        Canvas& c = out.begin();
        c.setScaling(k.scaling);
        c.setGrid(k.grid);
        // Far larger than the view on every side, so only clipping to the picture can keep the
        // bars black.
        c.rect(-1000, -1000, 1000, 1000, kWhite);
        c.setGuiSpace();
        // The point (3, 3) lies in a bar in each case, so green there can't come from the white
        // world rect.
        c.rect(0, 0, 6, 6, kGreen); // screen space is not clipped
        out.paint();
        EXPECT_TRUE(colorNear(out.at(k.barX, k.barY), kBlack));
        // The pixel mirrored through the window's centre tests the opposite bar. In the first case
        // (7, 150) becomes (392, 149), the first column past a picture that starts at 8 and is 384
        // wide. The picture's own corner pixel is mirrored the same way below.
        EXPECT_TRUE(colorNear(out.at(k.w - 1 - k.barX, k.h - 1 - k.barY), kBlack));
        EXPECT_TRUE(colorNear(out.at(k.pictX, k.pictY), kWhite));
        EXPECT_TRUE(colorNear(out.at(k.w - 1 - k.pictX, k.h - 1 - k.pictY), kWhite));
        EXPECT_TRUE(colorNear(out.at(3, 3), kGreen));
    }
}

TEST(SdlRender, EachCommandGoesThroughItsOwnView) {
    Offscreen out(192, 108);
    Canvas& c = out.begin({.left = 100, .top = 50, .width = 192, .height = 108});
    c.rect(100, 50, 110, 60, kRed); // the view's corner: the window's corner
    // Changes the view for later commands only. If it were applied to the whole frame, the red
    // rect would start at x = 200, outside the 192-pixel window.
    c.setWorldSpace({.left = 0, .top = 0, .width = 96, .height = 54});
    // With two output pixels to the world pixel, this covers 96 to 106 across and 54 to 64 down.
    // So (104, 62) is inside it and (108, 66) is not; at normal size (104, 62) would already be
    // outside.
    c.rect(48, 27, 53, 32, kGreen); // half the nominal view: twice as large
    out.paint();
    EXPECT_TRUE(colorNear(out.at(5, 5), kRed));
    EXPECT_TRUE(colorNear(out.at(12, 12), kBlack));
    EXPECT_TRUE(colorNear(out.at(97, 55), kGreen));
    EXPECT_TRUE(colorNear(out.at(104, 62), kGreen));
    EXPECT_TRUE(colorNear(out.at(108, 66), kBlack));
}

TEST(SdlRender, RotationTurnsCounterClockwiseAboutTheOriginAfterMirroring) {
    struct Case {
        double rotation, xscale;
        int dx, dy; // where the bar points from its origin
    };
    // Screen y grows downwards, so a quarter turn counter-clockwise points the bar up, dy = -1.
    // The last case fixes the order of the two steps: mirrored first, the bar points left and then
    // turns to point down; turned first, it would point up and the mirroring would leave it there.
    const Case cases[] = {
        {0, 1, 1, 0},   {90, 1, 0, -1}, {180, 1, -1, 0},
        {-90, 1, 0, 1}, {0, -1, -1, 0}, {90, -1, 0, 1},
    };
    Offscreen out(192, 108);
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << "rotation " << k.rotation << " xscale " << k.xscale);
        out.begin().sprite({.sprite = "spr_bar",
                            .x = 96,
                            .y = 54,
                            .xscale = 4 * k.xscale,
                            .yscale = 4,
                            .rotation = k.rotation});
        out.paint();
        EXPECT_TRUE(colorNear(out.at(96 + 20 * k.dx, 54 + 20 * k.dy), kWhite));
        EXPECT_TRUE(colorNear(out.at(96 - 20 * k.dx, 54 - 20 * k.dy), kBlack));
        // Swapping dx and dy gives a point at right angles to the bar. Together with the opposite
        // point it rules out a shape that merely spreads around the origin.
        EXPECT_TRUE(colorNear(out.at(96 + 20 * k.dy, 54 + 20 * k.dx), kBlack));
    }
}

TEST(SdlRender, SpriteFramesComeFromTheirPlaceInTheStrip) {
    Offscreen out(192, 108);
    Canvas& c = out.begin();
    c.sprite({.sprite = "spr_frames", .frame = 0, .x = 10, .y = 10, .xscale = 10, .yscale = 10});
    // If the frame number were ignored, this square would show the first frame's red as well.
    c.sprite({.sprite = "spr_frames", .frame = 1, .x = 50, .y = 10, .xscale = 10, .yscale = 10});
    out.paint();
    EXPECT_TRUE(colorNear(out.at(20, 20), kRed));
    EXPECT_TRUE(colorNear(out.at(60, 20), kGreen));
}

TEST(SdlRender, AWindowedBankKeepsNoPixelCopyOnceASpriteIsUploadedAndStillDrawsIt) {
    for (bool release : {false, true}) {
        SCOPED_TRACE(release ? "windowed bank" : "headless bank");
        Offscreen out(192, 108, release);
        const Sprite& white = out.sprites().get("spr_white");
        // Painted twice because the first paint uploads the sprite; in the windowed bank the
        // second has to draw from the upload alone, with the pixel copy gone.
        for (int frame = 0; frame < 2; ++frame) {
            out.begin().sprite({.sprite = "spr_white", .x = 10, .y = 10, .xscale = 5, .yscale = 5});
            out.paint();
            EXPECT_TRUE(colorNear(out.at(20, 20), kWhite));
        }
        EXPECT_EQ(white.holdsPicture(), !release);
        // The mask's right edge is inclusive, so 3 is the last column of a sprite four pixels
        // wide.
        EXPECT_EQ(white.mask.right, 3) << "the mask outlives the pixels";
    }
}

// A wide packed picture goes up a few rows at a time: every row must land
// where it belongs, across the seams between those bands too.
TEST(SdlRender, AWidePackedPictureArrivesRowForRow) {
    TempDir dir;
    const Rgb rowColours[] = {kRed, kGreen, kBlue, kWhite};
    constexpr int w = 2048, h = 20;
    std::vector<uint32_t> px;
    for (int y = 0; y < h; ++y) {
        // Integer division makes the colour index step by 2 or 3 from row to row: 0, 2, 0, 3, 1, 3
        // and so on. Neighbouring rows therefore never share a colour, and a row that lands one
        // place off is seen.
        const Rgb c = rowColours[(y * 7 / 3) % 4];
        px.insert(px.end(), w, rgba(c.r, c.g, c.b));
    }
    savePng(dir.file("wide.png"), w, h, px);
    dir.write("sprites.json", R"({"sprites": [{"name": "spr_wide", "file": "wide.png"}]})");
    Offscreen out(192, 108, true);
    out.sprites().loadManifest(dir.file("sprites.json"));
    ASSERT_TRUE(out.sprites().errors().empty());
    // Makes sure the picture really is held in indexed form, since the upload of that form is what
    // this test is about.
    ASSERT_FALSE(out.sprites().get("spr_wide").indexed.empty()) << "held packed";
    // The picture runs from x = -1000 to 1048, so the sampled column 96 lies well inside it. Its
    // 20 rows, five pixels tall each, fill 4 to 104 and stay within the 108-pixel window.
    out.begin().sprite({.sprite = "spr_wide", .x = -1000, .y = 4, .yscale = 5});
    out.paint();
    for (int y = 0; y < h; ++y) {
        SCOPED_TRACE(y);
        // The 2 picks the middle of each five-pixel row, away from its edges: row 3 covers 19 to
        // 23 and is read at 21.
        EXPECT_TRUE(colorNear(out.at(96, 4 + y * 5 + 2), rowColours[(y * 7 / 3) % 4]));
    }
}

TEST(SdlRender, ShapesCoverTheirArea) {
    struct Case {
        const char* what;
        void (*draw)(Canvas&);
        std::vector<std::pair<int, int>> lit, dark;
    };
    // 384x216 shows the 192x108 view at twice its size.
    const Case cases[] = {
        {"line 4 wide",
         [](Canvas& c) { c.line(20, 50, 100, 50, 4, kWhite); },
         {{120, 100}, {120, 97}, {120, 103}, {45, 100}},
         {{120, 106}, {120, 94}, {205, 100}}},
        {"filled circle",
         [](Canvas& c) { c.circle(150, 50, 10, kWhite); },
         {{300, 100}, {316, 100}, {300, 84}},
         {{326, 100}, {300, 74}, {317, 83}}},
        {"outlined circle",
         [](Canvas& c) { c.circle(150, 50, 10, kWhite, 1, true); },
         {{319, 100}, {300, 80}},
         {{300, 100}, {310, 100}}},
        {"outlined rect",
         [](Canvas& c) { c.rect(20, 20, 60, 40, kWhite, 1, true); },
         {{40, 40}, {80, 40}, {40, 60}, {119, 60}, {80, 79}},
         {{80, 60}, {42, 60}, {80, 42}}},
    };
    // The points are output pixels, twice the world's numbers. The line covers 96 to 104 down, so
    // 97 is lit and 94 dark. The circle has radius 20 around (300, 100); (317, 83) is about 24
    // away, so it would be lit only if a square were drawn. The rect's outline is two output
    // pixels thick: 40 is lit and 42 already dark.
    Offscreen out(384, 216);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        k.draw(out.begin());
        out.paint();
        for (auto [x, y] : k.lit)
            EXPECT_TRUE(colorNear(out.at(x, y), kWhite, 40)) << "at " << x << ", " << y;
        for (auto [x, y] : k.dark)
            EXPECT_TRUE(colorNear(out.at(x, y), kBlack, 40)) << "at " << x << ", " << y;
    }
}

} // namespace md::test

namespace md::test {

// A picture that reaches a pixel past its frame, or is twice as fine as it,
// covers the frame where a plain one would, on the grid and off it.
TEST(SdlRender, APictureWiderOrFinerThanItsFrameLiesOverTheFrame) {
    TempDir dir;
    // A 6 x 6 picture, all red at first; the loops fill the inner 4 x 4 with green and leave a red
    // rim one pixel wide. With a margin of 1 the green part is exactly the frame.
    std::vector<uint32_t> rim(36, rgba(255, 0, 0));
    for (int y = 1; y < 5; ++y)
        for (int x = 1; x < 5; ++x)
            rim[size_t(y) * 6 + size_t(x)] = rgba(0, 255, 0);
    savePng(dir.file("rim.png"), 6, 6, rim);
    // Twice as many pixels each way as the 4 x 4 frame it is declared with, which is what its
    // density of 2 accounts for.
    savePng(dir.file("fine.png"), 8, 8, std::vector<uint32_t>(64, rgba(0, 0, 255)));
    dir.write("sprites.json",
              R"({"sprites": [{"name": "spr_rim", "file": "rim.png", "width": 4, "height": 4,)"
              R"( "margin": 1, "mask": "box"}, {"name": "spr_fine", "file": "fine.png",)"
              R"( "width": 4, "height": 4, "density": 2, "mask": "box"}]})");
    Offscreen out(192, 108);
    out.sprites().loadManifest(dir.file("sprites.json"));
    // The message is evaluated only when the check fails, so errors()[0] is not read from an empty
    // list.
    ASSERT_TRUE(out.sprites().errors().empty()) << out.sprites().errors()[0];
    for (bool grid : {false, true}) {
        SCOPED_TRACE(grid ? "on the grid" : "off it");
        Canvas& c = out.begin();
        c.setGrid(grid);
        c.sprite({.sprite = "spr_rim", .x = 20, .y = 20, .xscale = 10, .yscale = 10});
        c.sprite({.sprite = "spr_fine", .x = 100, .y = 20, .xscale = 10, .yscale = 10});
        out.paint();
        // The frame is 40 x 40 from (20, 20); the rim a frame pixel round it.
        EXPECT_TRUE(colorNear(out.at(25, 25), kGreen));
        EXPECT_TRUE(colorNear(out.at(54, 54), kGreen));
        EXPECT_TRUE(colorNear(out.at(15, 15), kRed));
        EXPECT_TRUE(colorNear(out.at(64, 64), kRed));
        // The rim ends at 70, ten output pixels past the frame's edge at 60, so 71 is just outside
        // it.
        EXPECT_TRUE(colorNear(out.at(71, 40), kBlack));
        // The searched area starts right of the other sprite's rim and leaves room past the
        // expected 40 pixels. Drawn without regard to its density, the picture would be 80 wide
        // and fail the size checks.
        const Offscreen::Box fine = out.ink(90, 10, 150, 70);
        EXPECT_EQ(fine.x0, 100);
        EXPECT_EQ(fine.y0, 20);
        EXPECT_EQ(fine.w(), 40);
        EXPECT_EQ(fine.h(), 40);
    }
}

} // namespace md::test
