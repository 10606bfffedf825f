/*
 * Works out where the runner's body can go over one chunk by stepping the game's own Planner
 * across it, with flat ground joined to both ends. surroundings() lays out that ground and
 * runnerAt() makes the body. envelopeOf() then plays a fixed set of inputs from the standing spots
 * it finds and marks the pixels covered, while runIdle() plays one run without input until a frame
 * fails or the chunk is behind. The runner's x stays at 96 while the chunk slides left, so a chunk
 * column is a screen x less the chunk's current x.
 */
#include "TerrainModel.hpp"

#include "Harness.hpp"
#include "platform/Compare.hpp"
#include "run/ChunkTable.hpp"

#include <algorithm>
#include <cmath>

namespace md::test {

namespace {

constexpr double kRunnerX = 96; // the runner's x; the ground moves under it
constexpr double kSpeed = 2;
constexpr int kLead = 256;

const ChunkKind& kindOf(int chunk) {
    return kChunkTable.at(static_cast<size_t>(chunk));
}

Planner::Limits limits() {
    const Sprite& stand = sharedSprites().get("spr_player_mask");
    const Sprite& slide = sharedSprites().get("spr_player_slide_mask");
    Planner::Limits l;
    l.standHeight = stand.height, l.standWidth = stand.width;
    l.slideHeight = slide.height, l.slideFront = slide.width - slide.originX;
    return l;
}

// The held flags on frame j of each of the plain paths.
constexpr int kPaths = 6;
RunnerInput pathInput(int path, int j) {
    switch (path) {
    case 1: // tap
        return {j == 0, false};
    case 2: // hold
        return {j < 12, false};
    case 3: // hold, then glide from the top of the arc
        return {j < 12 || j >= 16, false};
    case 4: // tap, then glide
        return {j == 0 || j >= 4, false};
    case 5: // slide
        return {false, j < 50};
    default: // run on
        return {};
    }
}
// At 2 px a frame a path covers 200 px. The last start is less than 16 px past the chunk, so the
// path ends within the 256 px of flat ground behind it.
constexpr int kPathFrames = 100;

} // namespace

int seamTop(int type) {
    return type == 2 ? 70 : 100;
}

bool pooled(int chunk) {
    return kindOf(chunk).entry != 0;
}

int entryOf(int chunk) {
    return pooled(chunk) ? kindOf(chunk).entry : 1;
}

int exitOf(int chunk) {
    return kindOf(chunk).exit;
}

const Mask& chunkMask(int chunk) {
    return sharedSprites().get(kindOf(chunk).maskSprite()).mask;
}

std::vector<TerrainAhead::Piece> surroundings(int chunk, double chunkX) {
    // Built once and kept for good, since the returned pieces point at these masks. The index is
    // the seam type itself.
    static std::vector<Mask> flats = [] {
        std::vector<Mask> f;
        for (int type = 0; type <= 3; ++type) {
            Mask m = Mask::box(kLead, kRoomHeight, 0, 0);
            for (int y = 0; y < seamTop(type); ++y)
                for (int x = 0; x < kLead; ++x)
                    m.set(x, y, false);
            m.computeBox();
            f.push_back(m);
        }
        return f;
    }();
    const Mask& m = chunkMask(chunk);
    return {{&flats[static_cast<size_t>(entryOf(chunk))], chunkX - kLead},
            {&m, chunkX},
            {&flats[static_cast<size_t>(exitOf(chunk))], chunkX + m.width}};
}

RunnerMotion runnerAt(double y) {
    RunnerMotion m;
    m.standMask = &sharedSprites().get("spr_player_mask").mask;
    m.slideMask = &sharedSprites().get("spr_player_slide_mask").mask;
    if (const Sprite* s = sharedSprites().find("spr_player_slide"))
        m.slideFrames = s->frames;
    m.x = kRunnerX;
    m.y = y;
    return m;
}

bool Envelope::covers(int x, int y) const {
    const int i = x - left, j = y - kTop;
    // The range checks come first, so bits is not indexed for a point outside. Its first row is y
    // -64, so (0, 0) is looked up at i 64, j 64.
    return i >= 0 && i < width && j >= 0 && j < kRoomHeight - kTop && bits[size_t(j) * width + i];
}

Envelope envelopeOf(int chunk) {
    const Mask& mask = chunkMask(chunk);
    Envelope env;
    env.width = mask.width + 128;
    env.bits.assign(size_t(env.width) * (kRoomHeight - Envelope::kTop), 0);
    auto mark = [&](const PixelBox& b, double chunkX) {
        const int dx = static_cast<int>(std::floor(chunkX));
        for (int y = std::max(b.top, Envelope::kTop); y <= std::min(b.bottom, kRoomHeight - 1); ++y)
            for (int x = std::max(b.left - dx, env.left);
                 x <= b.right - dx && x < env.left + env.width; ++x)
                env.bits[size_t(y - Envelope::kTop) * env.width + (x - env.left)] = 1;
    };
    // start is the chunk column under the runner. It steps by one frame's scroll, so the spots
    // line up with the frames of the paths.
    for (int start = env.left; start < mask.width + 16; start += 2) {
        const double chunkX = kRunnerX - start;
        TerrainAhead ground(surroundings(chunk, chunkX), kSpeed);
        Planner planner(ground, limits());
        const RunnerMotion probe = runnerAt(0);
        for (int top = 1; top < kRoomHeight; ++top) {
            // Standing spots: clear here, ground one row down. The runner settles
            // just above the next row, as the landing snap leaves it.
            ground.at(0);
            if (!ground.free(*probe.standMask, kRunnerX, top) ||
                ground.free(*probe.standMask, kRunnerX, top + 1))
                continue;
            // A column can have several standing rows, such as a ledge above a floor, and each of
            // them starts its own set of paths.
            for (int path = 0; path < kPaths; ++path) {
                RunnerMotion m = runnerAt(top + 0.99);
                for (int j = 1; j <= kPathFrames; ++j) {
                    if (!planner.frame(m, pathInput(path, j - 1), j))
                        break;
                    // By frame j the chunk has moved 2 * j px: from start 10 it stood at 86, so at
                    // frame 5 it is at 76 and the runner is over column 20.
                    mark(placedBox(m.shape(), m.x, m.y), chunkX - kSpeed * j);
                }
            }
        }
    }
    return env;
}

IdleRun runIdle(int chunk) {
    const Mask& mask = chunkMask(chunk);
    const double start = -48; // on the flat ground before the chunk
    const double chunkX = kRunnerX - start;
    TerrainAhead ground(surroundings(chunk, chunkX), kSpeed);
    Planner planner(ground, limits());
    RunnerMotion m = runnerAt(seamTop(entryOf(chunk)) + 0.99);
    const double front = limits().standWidth / 2;
    for (int j = 1; start + kSpeed * j < mask.width + 32; ++j)
        if (!planner.frame(m, {}, j)) {
            // A failed frame does not say why. With the whole body below the room it was a fall,
            // for a body 20 px high once y is past 128; anything else is put down to a wall.
            const bool fell = gt(m.y - limits().standHeight, kRoomHeight);
            return {true, start + kSpeed * j + front, fell ? "fell" : "wall"};
        }
    return {};
}

} // namespace md::test
