#include "run/SpawnerController.hpp"

#include "platform/runtime/World.hpp"
#include "run/RoomGame.hpp"
#include "shell/Globals.hpp"

namespace md {

void SpawnerController::create() {
    const RoomGame* game = world().find<RoomGame>();
    xPos = world().roomWidth() - G.currHotVel - (game ? game->chunk_1Pos : 0);
    changedLastChunk = 0;
    lasChungSpawned = G.lastChunkCreated;
}

void SpawnerController::fields(FieldVisitor& v) const {
    v.field("xPos", xPos);
    v.field("changedLastChunk", changedLastChunk);
    v.field("lasChungSpawned", lasChungSpawned);
}

} // namespace md
