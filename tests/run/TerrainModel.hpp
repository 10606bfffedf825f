#pragma once

#include "platform/gfx/Mask.hpp"
#include "player/AutoPlayer.hpp"
#include "run/ChunkTable.hpp"

#include <string>
#include <vector>

// A model of one chunk between flat ground of its seam types, for the terrain
// tests: where the runner's body can go, and what an idle runner meets.
namespace md::test {

inline constexpr int kRoomHeight = 108;

// The ground row at a seam of the type: 1 and 3 at the runner's start, 2 high.
int seamTop(int type);
bool pooled(int chunk);
// The type a chunk starts with; chunks in no pool start as type 1 does.
int entryOf(int chunk);
int exitOf(int chunk);

const Mask& chunkMask(int chunk);

// Chunk `chunk` with its left edge at chunkX, and 256 px of flat ground of its
// entry type before it and of its exit type after it.
std::vector<TerrainAhead::Piece> surroundings(int chunk, double chunkX);

// Where the runner's body passes, in chunk coordinates.
struct Envelope {
    static constexpr int kTop = -64; // a jump takes the body above the room
    int left = -64, width = 0;
    std::vector<uint8_t> bits; // row-major from (left, kTop), kRoomHeight - kTop rows
    bool covers(int x, int y) const;
};

// Every pixel the runner's body covers on any path of a few plain moves:
// from each spot it can stand on, run on, tap or hold a jump, glide after
// either, or slide. Each path stops where it kills the runner. A point outside
// this is out of honest reach; a point inside may still need a path into the
// spot the move starts from.
Envelope envelopeOf(int chunk);

// A runner that touches nothing, from flat ground before the chunk on.
struct IdleRun {
    bool died = false;
    double at = 0;   // chunk x of the runner's front when it died
    std::string how; // "fell" or "wall"
};
IdleRun runIdle(int chunk);

// The runner's physics with the game's masks, ready to stand at (96, y).
RunnerMotion runnerAt(double y);

} // namespace md::test
