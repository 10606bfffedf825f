#include "run/SpawnerController.hpp"

#include "platform/Compare.hpp"
#include "platform/runtime/Fields.hpp"
#include "platform/runtime/World.hpp"
#include "run/Enemy.hpp"
#include "run/RoomGame.hpp"
#include "run/SpawnPatterns.hpp"
#include "run/WeedSimple.hpp"
#include "shell/Globals.hpp"

namespace md {

void SpawnerController::create() {
    const RoomGame* game = world().find<RoomGame>();
    xPos = world().roomWidth() - G.currHotVel - (game ? game->chunk_1Pos : 0);
    changedLastChunk = 0;
    lasChungSpawned = G.lastChunkCreated;
}

void SpawnerController::step() {
    // A chunk that follows one of its own number changes nothing here; its own
    // flag covers that case, and this test covers the kinds that set none.
    if (ne(lasChungSpawned, G.lastChunkCreated) && eq(changedLastChunk, 0))
        changedLastChunk = 1;
    if (!eq(changedLastChunk, 1))
        return;
    const SpawnPattern* pattern = spawnPatternFor(static_cast<int>(G.lastChunkCreated));
    if (!pattern)
        return; // stays due; the next chunk with a pattern gets its own
    for (const SpawnPoint& p : pattern->pickups)
        world().create<WeedSimple>(xPos + p.offset, p.y);
    const SpawnPoint& e = pattern->enemyAt;
    if (pattern->enemy == EnemyKind::WalkingRight)
        world().create<Enemie1R>(xPos + e.offset, e.y);
    else if (pattern->enemy == EnemyKind::WalkingLeft)
        world().create<Enemie1L>(xPos + e.offset, e.y);
    changedLastChunk = 0;
    lasChungSpawned = G.lastChunkCreated;
}

namespace {

constexpr auto kFields = fieldTable<SpawnerController>({
    field<&SpawnerController::xPos>("xPos"),
    field<&SpawnerController::changedLastChunk>("changedLastChunk"),
    field<&SpawnerController::lasChungSpawned>("lasChungSpawned"),
});

} // namespace

void SpawnerController::fields(FieldVisitor& v) const {
    visitFields(*this, kFields, v);
}

} // namespace md
