// Quads, the particles' batched draw, painted by the SDL renderer offscreen.

#include "SdlOffscreen.hpp"

#include <gtest/gtest.h>

namespace md::test {

namespace {

constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0};

const Sprite& white(Offscreen& out) {
    return out.canvas().sprites().get("spr_white");
}

} // namespace

// The quad's 10 and 4 are half sizes, so it covers 20 by 8 pixels, and a quarter turn either way
// swaps them to 8 by 20. Half alpha turns 255 into about 128.
TEST(ParticlePaint, AQuadCoversItsBoxTintedFadedAndTurned) {
    struct Case {
        float rotation, alpha;
        int w, h;
        Rgb centre;
    };
    const Case cases[] = {
        {0, 1, 20, 8, kRed},
        {0, 0.5f, 20, 8, {128, 0, 0}},
        {90, 1, 8, 20, kRed},
        {-90, 1, 8, 20, kRed},
    };
    Offscreen out(192, 108); // one pixel per world unit
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "rotation " << c.rotation << " alpha " << c.alpha);
        out.begin().quad(white(out), Quad{50, 40, 10, 4, c.rotation, c.alpha, kRed});
        out.paint();
        const Offscreen::Box b = out.ink();
        ASSERT_FALSE(b.empty());
        EXPECT_NEAR(b.w(), c.w, 1);
        EXPECT_NEAR(b.h(), c.h, 1);
        // The box's last column is part of it, hence the + 1: columns 40 to 59 give (40 + 59 + 1)
        // / 2 = 50.
        EXPECT_NEAR((b.x0 + b.x1 + 1) / 2.0, 50, 1);
        EXPECT_NEAR((b.y0 + b.y1 + 1) / 2.0, 40, 1);
        EXPECT_TRUE(colorNear(out.at(50, 40), c.centre));
    }
}

TEST(ParticlePaint, EveryQuadOfABatchIsPaintedAndInvisibleOnesAreSkipped) {
    Offscreen out(192, 108);
    Canvas& c = out.begin();
    c.quad(white(out), Quad{20, 20, 3, 3, 0, 1, kRed});
    c.quad(white(out), Quad{100, 60, 3, 3, 0, 1, kGreen});
    // With alpha 0 it must leave no trace; the area around (150, 30) is checked for ink below.
    c.quad(white(out), Quad{150, 30, 3, 3, 0, 0, kGreen});
    ASSERT_EQ(c.commands().size(), 1u) << "one command for the three";
    out.paint();
    EXPECT_TRUE(colorNear(out.at(20, 20), kRed));
    EXPECT_TRUE(colorNear(out.at(100, 60), kGreen));
    EXPECT_TRUE(out.ink(140, 20, 160, 40).empty());
}

TEST(ParticlePaint, AdditiveQuadsAddToWhatIsBelow) {
    Offscreen out(192, 108);
    Canvas& c = out.begin();
    c.rect(0, 0, 192, 108, kRed);
    // The red background is drawn before the switch, with the normal blend. Green added to it
    // gives yellow, where a normal blend would leave plain green.
    c.setBlend(Blend::Additive);
    c.quad(white(out), Quad{50, 50, 5, 5, 0, 1, kGreen});
    out.paint();
    EXPECT_TRUE(colorNear(out.at(50, 50), {255, 255, 0}));
    EXPECT_TRUE(colorNear(out.at(10, 10), kRed));
}

} // namespace md::test
