#pragma once

#include <array>
#include <span>

namespace md {

// What a chunk brings: pickups and at most one walking enemy, placed at
// (offset from the spawner's xPos, y).
struct SpawnPoint {
    double offset, y;
};

enum class EnemyKind { None, WalkingRight, WalkingLeft };

struct SpawnPattern {
    int chunk;
    std::span<const SpawnPoint> pickups;
    EnemyKind enemy = EnemyKind::None;
    SpawnPoint enemyAt{0, 0};
};

// The pattern of a chunk number, or nullptr when it brings nothing.
const SpawnPattern* spawnPatternFor(int chunk);

} // namespace md
