// Text painted by the SDL renderer: rasterised at its size on screen, laid out
// by its alignment, lines and spacing, coloured by corner, and cached.

#include "SdlOffscreen.hpp"

#include <gtest/gtest.h>

namespace md::test {

namespace {

// The run's 192x108 view in a 1080p window: ten pixels to the world pixel.
constexpr int kW = 1920, kH = 1080;

TextDraw at(double x, double y) {
    TextDraw d;
    d.font = "fnt_test";
    d.x = x, d.y = y;
    return d;
}

// Share of the ink's pixels that are neither background nor full colour: small
// for text rasterised at its size, large for a small raster stretched up.
double partialShare(const Offscreen& out, const Offscreen::Box& b) {
    int ink = 0, partial = 0;
    for (int y = b.y0; y <= b.y1; ++y)
        for (int x = b.x0; x <= b.x1; ++x) {
            const int v = out.at(x, y).r;
            if (v > 20)
                ++ink;
            if (v > 20 && v < 235)
                ++partial;
        }
    return ink ? double(partial) / ink : 1;
}

} // namespace

TEST(SdlText, SmallFontInAZoomedViewIsRasterisedAtItsScreenSize) {
    Offscreen out(kW, kH);
    out.begin().text("Moondash Hills", at(10, 10));
    out.paint();
    const Offscreen::Box b = out.ink();
    ASSERT_FALSE(b.empty());
    // A 6-pixel font ten times up: capitals and descenders span most of 60 pixels.
    EXPECT_GT(b.h(), 40);
    EXPECT_LT(b.h(), 75);
    EXPECT_NEAR(b.w(), out.fonts().lineWidth("fnt_test", "Moondash Hills") * 10, 12);
    EXPECT_LT(partialShare(out, b), 0.3);
}

TEST(SdlText, AccentsAndInvertedMarksDrawAsOneGlyphEach) {
    Offscreen out(kW, kH);
    for (const char* s : {"\xc2\xa1", "\xc2\xbf", "\xc3\xa9", "\xc3\x91", "\xc3\xa7"}) {
        SCOPED_TRACE(s);
        out.begin().text(s, at(10, 10));
        out.paint();
        const Offscreen::Box b = out.ink();
        ASSERT_FALSE(b.empty());
        // Read as Latin-1 the two bytes would draw two glyphs.
        EXPECT_LE(b.w(), out.fonts().lineWidth("fnt_test", s) * 10 + 2);
    }
}

TEST(SdlText, AlignmentPlacesTheBlockAroundItsPoint) {
    struct Case {
        HAlign h;
        VAlign v;
        int side, updown; // -1 ink before the point, 0 around it, 1 after it
    };
    const Case cases[] = {
        {HAlign::Left, VAlign::Top, 1, 1},
        {HAlign::Center, VAlign::Middle, 0, 0},
        {HAlign::Right, VAlign::Bottom, -1, -1},
    };
    Offscreen out(kW, kH);
    const int px = 960, py = 540;
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << int(k.h) << ", " << int(k.v));
        TextDraw d = at(96, 54);
        d.halign = k.h, d.valign = k.v;
        out.begin().text("HHHH", d);
        out.paint();
        const Offscreen::Box b = out.ink();
        ASSERT_FALSE(b.empty());
        auto check = [](int lo, int hi, int p, int where) {
            if (where > 0)
                EXPECT_GE(lo, p - 4);
            else if (where < 0)
                EXPECT_LE(hi, p + 4);
            else
                EXPECT_NEAR((lo + hi) / 2.0, p, 12);
        };
        check(b.x0, b.x1, px, k.side);
        check(b.y0, b.y1, py, k.updown);
    }
}

TEST(SdlText, LinesBreakAtHashAndWrapWidthAndStepByTheSpacing) {
    struct Case {
        const char* text;
        double wrap, lineSep;
        int lines;
        double step; // world pixels between line tops
    };
    Offscreen out(kW, kH);
    const double own = out.fonts().lineHeight("fnt_test");
    const Case cases[] = {
        {"HH#HH", -1, -1, 2, own},
        {"HH#HH#HH", -1, 20, 3, 20},
        {"HH HH HH", 12, -1, 3, own},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        TextDraw d = at(10, 10);
        d.wrap = k.wrap, d.lineSep = k.lineSep;
        out.begin().text(k.text, d);
        out.paint();
        // Rows with ink, gathered into bands.
        std::vector<int> tops;
        bool inBand = false;
        for (int y = 0; y < kH; ++y) {
            const bool lit = !out.ink(0, y, kW - 1, y).empty();
            if (lit && !inBand)
                tops.push_back(y);
            inBand = lit;
        }
        ASSERT_EQ(int(tops.size()), k.lines);
        EXPECT_NEAR(tops[1] - tops[0], k.step * 10, 3);
    }
}

TEST(SdlText, CornerColoursSpanTheBlockAndTurnWithIt) {
    Offscreen out(kW, kH);
    TextDraw d = at(96, 54);
    d.colors = {kWhite, {0, 0, 255}, {0, 0, 255}, kWhite};
    out.begin().text("HHHHHHHH", d);
    out.paint();
    const Offscreen::Box b = out.ink();
    ASSERT_FALSE(b.empty());
    const Offscreen::Box left = out.ink(b.x0, b.y0, b.x0 + 30, b.y1, 200); // bright red
    const Offscreen::Box right = out.ink(b.x1 - 30, b.y0, b.x1, b.y1, 200);
    EXPECT_FALSE(left.empty());
    bool rightHasRed = false;
    for (int y = right.y0; y <= right.y1 && !right.empty(); ++y)
        for (int x = right.x0; x <= right.x1; ++x)
            rightHasRed = rightHasRed || out.at(x, y).r > 100;
    EXPECT_FALSE(rightHasRed) << "the right end takes the right corners' blue";

    d.rotation = 90;
    out.begin().text("HHHHHHHH", d);
    out.paint();
    const Offscreen::Box turned = out.ink();
    EXPECT_LE(turned.y1, 540 + 4) << "turned a quarter counter-clockwise, it reads upwards";
    EXPECT_GT(turned.h(), turned.w());
}

TEST(SdlText, StaticTextIsRasterisedOnceAndUnusedTextAgesOut) {
    Offscreen out(kW, kH);
    for (int i = 0; i < 5; ++i) {
        out.begin().text("Distance", at(10, 10));
        out.paint();
    }
    EXPECT_EQ(out.renderer().text().rasterised(), 1u);
    for (int i = 0; i < 5; ++i) {
        out.begin().text(std::to_string(i), at(10, 10));
        out.paint();
    }
    EXPECT_EQ(out.renderer().text().rasterised(), 6u);
    for (uint64_t i = 0; i < SdlTextCache::kKeepFrames + 61; ++i) {
        out.begin();
        out.paint();
    }
    EXPECT_EQ(out.renderer().text().lineCount(), 0u);
}

} // namespace md::test
