#pragma once

#include "platform/runtime/Entity.hpp"
#include "run/ChunkTable.hpp"

#include <array>

namespace md {

class ChunkLayer;

// One stretch of terrain: solid ground that scrolls, asks for its successor
// when its right edge enters the room, and leaves with its three layers.
class Chunk : public Solid {
public:
    explicit Chunk(const ChunkKind& k) : kind_(k), name_(k.name()) {}

    std::string_view kind() const override { return name_; }
    void create() override;
    void step() override;
    void fields(FieldVisitor& v) const override;

    const ChunkKind& table() const { return kind_; }
    double width() const;
    ChunkLayer* layer(int i) const;

    double createNext = 0;

private:
    const ChunkKind& kind_;
    std::string name_;
    std::array<EntityId, 3> layers_{}; // front, floor, back
};

// Makes chunk_N at (x, 0).
Chunk& createChunk(World& world, int number, double x);

} // namespace md
