// The boxes round each frame's visible pixels, and a windowed bank holding
// those boxes alone.

#include "platform/gfx/FrameBoxes.hpp"

#include "SdlOffscreen.hpp"
#include "TestSupport.hpp"
#include "platform/gfx/SpriteBank.hpp"

#include <gtest/gtest.h>

namespace md::test {

namespace {

// Three 5 x 4 frames side by side: a mark at the right edge's middle rows, one
// clear pixel with a colour in a clear frame, and a frame lit to its corners.
struct Strip {
    static constexpr int kW = 5, kH = 4, kFrames = 3;
    std::vector<uint32_t> px = std::vector<uint32_t>(size_t(kW * kFrames * kH), 0);
    uint32_t& at(int frame, int x, int y) { return px[size_t(y * kW * kFrames + frame * kW + x)]; }
    Strip() {
        at(0, 4, 1) = at(0, 3, 2) = rgba(200, 10, 10);
        at(1, 2, 2) = rgba(9, 9, 9, 0);
        at(2, 0, 0) = at(2, 4, 3) = rgba(10, 200, 10);
        at(2, 2, 1) = rgba(40, 50, 60, 0); // clear, inside the box
    }
};

} // namespace

TEST(FrameBoxes, EachFrameGetsTheBoxOfItsVisiblePixelsAndAClearOneNone) {
    Strip s;
    const std::vector<FrameBox> boxes = frameBoxes(s.px, Strip::kW, Strip::kH, Strip::kFrames);
    const std::vector<FrameBox> want{{3, 1, 5, 3}, {}, {0, 0, 5, 4}};
    EXPECT_EQ(boxes, want);
    EXPECT_TRUE(boxes[1].empty());

    const std::vector<uint32_t> kept = boxPixels(s.px, Strip::kW, boxes);
    ASSERT_EQ(kept.size(), size_t(2 * 2 + 5 * 4));
    // Frame 0's box row by row, then frame 2's.
    EXPECT_EQ(kept[0], 0u);
    EXPECT_EQ(kept[1], s.at(0, 4, 1));
    EXPECT_EQ(kept[2], s.at(0, 3, 2));
    EXPECT_EQ(kept[4], s.at(2, 0, 0));
    EXPECT_EQ(kept[4 + 5 + 2], 0u) << "a clear pixel keeps no colour";
    EXPECT_EQ(kept.back(), s.at(2, 4, 3));
}

TEST(FrameBoxes, AWindowedBankHoldsOnlyTheBoxesAndGivesEveryRowBack) {
    Strip s;
    TempDir dir;
    savePng(dir.file("s.png"), Strip::kW * Strip::kFrames, Strip::kH, s.px);
    dir.write("sprites.json", R"({"sprites": [{"name": "spr_s", "file": "s.png", "frames": 3}]})");
    SpriteBank bank;
    bank.releasePixelsOnUpload();
    bank.loadManifest(dir.file("sprites.json"));
    ASSERT_TRUE(bank.errors().empty());
    const Sprite& sp = bank.get("spr_s");
    EXPECT_EQ(sp.pictureSize(), size_t(2 * 2 + 5 * 4));
    for (const auto& [frame, row, x] : {std::tuple{0, 0, 4}, {0, 1, 3}, {2, 3, 4}, {2, 0, 0}}) {
        SCOPED_TRACE(::testing::Message() << "frame " << frame << " row " << row);
        std::vector<uint32_t> got(size_t(sp.boxes[size_t(frame)].w()));
        sp.boxRowInto(frame, row, got.data());
        EXPECT_EQ(got[size_t(x - sp.boxes[size_t(frame)].x0)],
                  s.at(frame, x, sp.boxes[size_t(frame)].y0 + row));
    }
}

} // namespace md::test
