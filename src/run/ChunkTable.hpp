#pragma once

#include <array>
#include <string>

namespace md {

// One chunk kind as the terrain table lists it.
struct ChunkKind {
    int number;       // N of chunk_N
    int maskOf;       // whose mask and layers it uses (chunk_19 borrows chunk_11's)
    int entry;        // pool row that holds it; 0 for none
    int exit;         // the type its successor is drawn for
    bool setsSpawner; // sets changedLastChunk of the spawner when made

    std::string name() const { return "chunk_" + std::to_string(number); }
    std::string maskSprite() const { return "spr_chunk_" + std::to_string(maskOf); }
    std::string layerKind(const char* role) const {
        return "chunk_" + std::to_string(maskOf) + "_" + role;
    }
    std::string layerSprite(const char* role) const {
        return "spr_chunk_" + std::to_string(maskOf) + "_" + role;
    }
};

inline constexpr int kChunkKinds = 21;

// clang-format off
inline constexpr std::array<ChunkKind, kChunkKinds> kChunkTable{{
    // number  mask  entry  exit  spawner
    {0,   0,  0, 3, false},
    {1,   1,  1, 1, true},
    {2,   2,  1, 2, true},
    {3,   3,  1, 3, true},
    {4,   4,  2, 1, false},
    {5,   5,  2, 2, true},
    {6,   6,  2, 3, true},
    {7,   7,  3, 3, true},
    {8,   8,  3, 2, true},
    {9,   9,  3, 1, false},
    {10, 10,  1, 1, true},
    {11, 11,  1, 1, true},
    {12, 12,  0, 1, true},
    {13, 13,  0, 2, true},
    {14, 14,  0, 1, true},
    {15, 15,  0, 2, true},
    {16, 16,  0, 1, true},
    {17, 17,  0, 2, true},
    {18, 18,  0, 2, true},
    {19, 11,  0, 2, true},
    {20, 20,  0, 1, true},
}};

// compLvlsArr: per entry type, the count and then the chunk numbers.
inline constexpr int kPoolColumns = 6;
inline constexpr std::array<std::array<int, kPoolColumns>, 4> kPoolTable{{
    {0},
    {5,  1, 2, 3, 10, 11},
    {3,  4, 5, 6},
    {3,  7, 8, 9},
}};
// clang-format on

} // namespace md
