/*
 * Checks that a run opens with a white additive flash which loses a tenth of its alpha each frame
 * and then removes itself. The fixture puts it in a bare room with a marker drawn after it, which
 * shows the blend mode the flash leaves on the canvas. The last test looks for it in a real run.
 */
#include "fx/FlashGame.hpp"

#include "Harness.hpp"
#include "platform/gfx/Canvas.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace md::test {
namespace {

// Draws a marker in front of everything, to see the blending it is left with.
class Front : public Entity {
public:
    std::string_view kind() const override { return "front"; }
    void create() override { depth = -5000; }
    void draw(Canvas& c) override { c.sprite({.sprite = "front"}); }
};

struct FlashWorld : ::testing::Test {
    Services sv;
    World world{sv.get()};
    void SetUp() override {
        world.defineRoom(0, {"run", 192, 108, 192, 108, [](World& w) {
                                 w.create<FlashGame>(0, 0);
                                 w.create<Front>(0, 0);
                             }});
        world.startIn(0);
    }
    // Gives the first matching command, or null if there is none. The pointer leads into the
    // canvas's own list, so it is fetched again after each frame.
    const DrawCmd* draw(std::string_view asset) const {
        for (const DrawCmd& c : sv.canvas.commands())
            if (c.asset == asset)
                return &c;
        return nullptr;
    }
};

TEST_F(FlashWorld, FadesFromNineTenthsToNothingInTenFramesAndGoes) {
    // Eleven entries for ten steps: alpha reaches 0 in the tenth frame, and the flash is drawn
    // once more at 0 before it goes.
    const std::vector<double> expected = {0.9, 0.8, 0.7, 0.6, 0.5, 0.4, 0.3, 0.2, 0.1, 0, 0};
    for (size_t f = 0; f < expected.size(); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f + 1));
        world.frame();
        const DrawCmd* flash = draw("spr_flash");
        ASSERT_NE(flash, nullptr);
        EXPECT_NEAR(flash->alpha, expected[f], 1e-9);
        // Repeated subtraction of 0.1 can end a hair below 0, which the tolerance above would let
        // pass; a negative alpha must not reach the canvas.
        EXPECT_GE(flash->alpha, 0);
        EXPECT_EQ(flash->blend, Blend::Additive);
        EXPECT_EQ(flash->x, 0);
        EXPECT_EQ(flash->y, 0);
        EXPECT_EQ(flash->xscale, 1);
        EXPECT_EQ(flash->yscale, 1);
        EXPECT_EQ(flash->colors[0], kWhite);
        ASSERT_NE(draw("front"), nullptr);
        EXPECT_EQ(draw("front")->blend, Blend::Normal);
    }
    EXPECT_EQ(world.count<FlashGame>(), 0u);
    world.frame();
    EXPECT_EQ(draw("spr_flash"), nullptr);
}

TEST(FlashInTheRun, OpensTheRunAndIsMadeRightBeforeDeath) {
    Harness h;
    std::vector<std::string_view> kinds;
    for (Entity* e : h.world().live())
        kinds.push_back(e->kind());
    const auto flash = std::find(kinds.begin(), kinds.end(), "flash_game");
    ASSERT_NE(flash, kinds.end());
    ASSERT_NE(flash + 1, kinds.end());
    EXPECT_EQ(*(flash + 1), "death");
    h.frames(1);
    ASSERT_EQ(h.drawsOf("spr_flash").size(), 1u);
    EXPECT_NEAR(h.drawsOf("spr_flash")[0].alpha, 0.9, 1e-9);
}

} // namespace
} // namespace md::test
