/*
 * Moves a stretch of terrain left with the world and keeps its three layers on it. create makes
 * the layers and leaves the chunk's number and exit type in the globals. step then raises
 * G.createNewChunk once, instead of making the successor itself, and finally removes chunk and
 * layers together.
 */
#include "run/Chunk.hpp"

#include "platform/Compare.hpp"
#include "platform/runtime/Fields.hpp"
#include "platform/runtime/World.hpp"
#include "run/ChunkLayer.hpp"
#include "run/SpawnerController.hpp"
#include "shell/Globals.hpp"

namespace md {

namespace {
// Both arrays and layers_ share one index order, so they must be changed together.
constexpr const char* kRoles[3] = {"front", "floor", "back"};
constexpr ChunkLayer::Role kRoleOf[3] = {ChunkLayer::Role::Front, ChunkLayer::Role::Floor,
                                         ChunkLayer::Role::Back};
} // namespace

// The number serves as the table index, so row N must hold chunk N; at() throws for a number
// outside the table.
Chunk& createChunk(World& world, int number, double x) {
    return world.create<Chunk>(x, 0, kChunkTable.at(static_cast<size_t>(number)));
}

void Chunk::create() {
    if (kind_.setsSpawner)
        if (auto* spawner = world().find<SpawnerController>())
            spawner->changedLastChunk = 1;
    // width() comes from this mask. chunk_19 takes the mask of chunk_11 but is still recorded as
    // 19 below.
    setMask(kind_.maskSprite());
    // Each chunk holds its own layers directly, which is what the nearest-layer
    // search amounts to: same-kind chunks are always a chunk's width apart.
    for (int i = 0; i < 3; ++i) {
        auto& layer = world().create<ChunkLayer>(x, 0, kind_.layerKind(kRoles[i]), kRoleOf[i]);
        layer.nameSprite = kind_.layerSprite(kRoles[i]);
        layers_[static_cast<size_t>(i)] = layer.id();
    }
    G.lastChunkCreated = kind_.number;
    G.lastChunkCreatedType = kind_.exit;
    createNext = 0;
}

double Chunk::width() const {
    return mask() ? mask()->width : 0;
}

ChunkLayer* Chunk::layer(int i) const {
    return world().get<ChunkLayer>(layers_.at(static_cast<size_t>(i)));
}

void Chunk::step() {
    x -= G.currHotVel;
    // Layers have no step of their own; copying x after the move keeps them level with the ground.
    for (int i = 0; i < 3; ++i)
        if (ChunkLayer* l = layer(i))
            l->x = x;
    // In a room 320 wide, a chunk of 400 asks once x is -80 or less. That stays true from then on,
    // so createNext limits it to one request.
    if (le(x + width(), world().roomWidth()) && eq(createNext, 0)) {
        G.createNewChunk = 1;
        createNext = 1;
    }
    if (le(x + width(), 0)) {
        destroy();
        for (int i = 0; i < 3; ++i)
            if (ChunkLayer* l = layer(i))
                l->destroy();
    }
}

namespace {

constexpr auto kFields = fieldTable<Chunk>({
    field<&Chunk::createNext>("createNext"),
    worked<Chunk>("width", [](const Chunk& c) { return c.width(); }),
});

} // namespace

void Chunk::fields(FieldVisitor& v) const {
    visitFields(*this, kFields, v);
}

} // namespace md
