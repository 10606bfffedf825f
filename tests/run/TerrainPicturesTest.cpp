#include "Harness.hpp"
#include "TerrainModel.hpp"
#include "run/ChunkTable.hpp"

#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

namespace md {
namespace {

using namespace test;

bool opaque(const Sprite& s, int x, int y) {
    uint8_t px[4];
    std::memcpy(px, &s.pixels[size_t(y) * s.stripWidth() + x], 4);
    return px[3] != 0; // RGBA32: alpha is the fourth byte
}

constexpr const char* kRoles[] = {"front", "floor", "back"};

TEST(TerrainPictures, EveryChunkHasItsMaskAndThreeOneFrameLayersOfItsSize) {
    for (const ChunkKind& k : kChunkTable) {
        const Sprite* mask = sharedSprites().find(k.maskSprite());
        ASSERT_NE(mask, nullptr) << k.maskSprite();
        EXPECT_EQ(mask->height, kRoomHeight) << k.maskSprite();
        EXPECT_GE(mask->width, 256) << k.maskSprite();
        for (const char* role : kRoles) {
            const Sprite* layer = sharedSprites().find(k.layerSprite(role));
            ASSERT_NE(layer, nullptr) << k.layerSprite(role);
            // One frame, so that the role's frame number, wrapped, shows it.
            EXPECT_EQ(layer->frames, 1);
            EXPECT_EQ(layer->width, mask->width) << k.layerSprite(role);
            EXPECT_EQ(layer->height, kRoomHeight);
        }
    }
    // Loaded as the manifest says: no missing file, no size that disagrees.
    for (const std::string& e : sharedSprites().errors())
        EXPECT_EQ(e.find("spr_chunk_"), std::string::npos) << e;
}

// The shared palette as RGBA32 pixels, opaque.
std::set<uint32_t> paletteColours() {
    std::set<uint32_t> out;
    std::ifstream in(assetDir() + "/palette.txt");
    std::string line, name, hex;
    while (std::getline(in, line)) {
        std::istringstream ss(line);
        if (!(ss >> name >> hex) || name[0] == '#')
            continue;
        const unsigned long v = std::stoul(hex, nullptr, 16);
        const uint8_t px[4] = {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), 255};
        uint32_t c;
        std::memcpy(&c, px, 4);
        out.insert(c);
    }
    return out;
}

TEST(TerrainPictures, EveryPaintedPixelIsAPaletteColour) {
    const std::set<uint32_t> palette = paletteColours();
    ASSERT_GT(palette.size(), 10u);
    for (const ChunkKind& k : kChunkTable)
        for (const char* role : kRoles) {
            const Sprite& layer = sharedSprites().get(k.layerSprite(role));
            int strays = 0;
            for (int y = 0; y < layer.height; ++y)
                for (int x = 0; x < layer.width; ++x)
                    if (opaque(layer, x, y))
                        strays += !palette.count(layer.pixels[size_t(y) * layer.stripWidth() + x]);
            EXPECT_EQ(strays, 0) << k.layerSprite(role);
        }
}

// What looks like ground is ground: the floor picture covers the mask exactly.
TEST(TerrainPictures, TheFloorIsPaintedExactlyWhereTheGroundIsSolid) {
    for (const ChunkKind& k : kChunkTable) {
        const Sprite& floor = sharedSprites().get(k.layerSprite("floor"));
        const Mask& m = chunkMask(k.number);
        int wrong = 0;
        for (int y = 0; y < kRoomHeight; ++y)
            for (int x = 0; x < m.width; ++x)
                wrong += opaque(floor, x, y) != m.at(x, y);
        EXPECT_EQ(wrong, 0) << k.layerSprite("floor");
    }
}

// The front layer is drawn over the runner's feet: it keeps to the ground line.
TEST(TerrainPictures, FrontDetailsStayWithinFourPixelsAboveTheGround) {
    for (const ChunkKind& k : kChunkTable) {
        const Sprite& front = sharedSprites().get(k.layerSprite("front"));
        const Mask& m = chunkMask(k.number);
        for (int y = 0; y < kRoomHeight; ++y)
            for (int x = 0; x < m.width; ++x) {
                if (!opaque(front, x, y))
                    continue;
                bool nearGround = false;
                for (int d = 0; d <= 4; ++d)
                    nearGround = nearGround || m.at(x, y + d);
                ASSERT_TRUE(nearGround)
                    << k.layerSprite("front") << " at (" << x << ", " << y << ")";
            }
    }
}

// A pit reads as a fall: over every column with no ground at the room's bottom the
// back layer covers its last rows, so no tinted hill shows through, and is dark there
// except where a hanging root or a broken bridge reaches down.
TEST(TerrainPictures, PitsFallIntoADarkVoid) {
    for (const ChunkKind& k : kChunkTable) {
        const Sprite& back = sharedSprites().get(k.layerSprite("back"));
        const Mask& m = chunkMask(k.number);
        int pixels = 0, dark = 0;
        for (int x = 0; x < m.width; ++x) {
            if (m.at(x, kRoomHeight - 1))
                continue;
            for (int y = kRoomHeight - 2; y < kRoomHeight; ++y) {
                uint8_t px[4];
                std::memcpy(px, &back.pixels[size_t(y) * back.stripWidth() + x], 4);
                EXPECT_EQ(px[3], 255) << k.layerSprite("back") << " at (" << x << ", " << y << ")";
                ++pixels;
                dark += px[0] < 40 && px[1] < 40 && px[2] < 40;
            }
        }
        EXPECT_GE(dark, pixels * 9 / 10) << k.layerSprite("back");
        // Chunk 1 has two chasms; the check must have met them.
        if (k.number == 1) {
            EXPECT_GT(pixels, 80);
        }
    }
}

TEST(TerrainPictures, TheMenuCopiesAreTheOpeningViewOfTheFirstChunk) {
    for (const char* role : kRoles) {
        const std::string name = std::string("spr_chunk_0_") + role;
        const Sprite& run = sharedSprites().get(name);
        const Sprite* menu = sharedSprites().find(name + "_menu");
        ASSERT_NE(menu, nullptr) << name << "_menu";
        // Drawn at 10/3 from the view's left edge, it fills the 640 x 360 menu view.
        ASSERT_EQ(menu->width, 192);
        ASSERT_EQ(menu->height, 108);
        int differ = 0;
        for (int y = 0; y < 108; ++y)
            for (int x = 0; x < 192; ++x)
                differ += menu->pixels[size_t(y) * 192 + x] !=
                          run.pixels[size_t(y) * run.stripWidth() + x];
        EXPECT_EQ(differ, 0) << name;
    }
}

} // namespace
} // namespace md
