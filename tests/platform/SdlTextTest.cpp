// Text painted by the SDL renderer: pixel glyphs in whole squares, laid out by
// its alignment, lines and spacing, coloured by corner.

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

// Share of the ink's pixels that are neither background nor full colour.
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

TEST(SdlText, PixelTextIsDrawnInWholeSquaresOfItsPixelSize) {
    struct Case {
        double scale, x;
        bool grid;
        int k; // output pixels per font pixel
    };
    // A 6-pixel face at 6: one world pixel a font pixel, ten output pixels; off
    // the pixel grid by a fraction, still whole squares. Grid text at 1.5 times
    // takes fifteen; text of the view's own layout keeps to whole view pixels,
    // the most that stays within its measure: one at 1.5 times, two at 2.4.
    const Case cases[] = {{1, 10, false, 10},   {1, 10.37, false, 10}, {1.5, 10, true, 15},
                          {1.5, 10, false, 10}, {2.4, 10, false, 20},  {0.5, 10, false, 5}};
    Offscreen out(kW, kH);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "scale " << c.scale << " at " << c.x << " grid " << c.grid);
        TextDraw d = at(c.x, 10);
        d.xscale = d.yscale = c.scale;
        Canvas& canvas = out.begin();
        canvas.setGrid(c.grid);
        canvas.text("Moondash 1234", d);
        out.paint();
        const Offscreen::Box b = out.ink();
        ASSERT_FALSE(b.empty());
        EXPECT_EQ(b.w() % c.k, 0);
        EXPECT_EQ(b.h() % c.k, 0);
        EXPECT_EQ(partialShare(out, b), 0) << "no soft edges";
        int mixed = 0;
        for (int y = b.y0; y <= b.y1; y += c.k)
            for (int x = b.x0; x <= b.x1; x += c.k)
                for (int dy = 0; dy < c.k; ++dy)
                    for (int dx = 0; dx < c.k; ++dx)
                        mixed += out.at(x + dx, y + dy).r != out.at(x, y).r;
        EXPECT_EQ(mixed, 0);
        // Font pixels across the line, each k output pixels wide.
        EXPECT_NEAR(b.w(), out.fonts().lineWidth("fnt_test", "Moondash 1234") * c.k, c.k);
    }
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
        {"HH\\#HH", -1, -1, 1, own},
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
        if (k.lines > 1) {
            EXPECT_NEAR(tops[1] - tops[0], k.step * 10, 3);
        }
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

} // namespace md::test
