#pragma once

#include "platform/runtime/Entity.hpp"

namespace md {

// Places each new chunk's pickups and enemies.
class SpawnerController : public Entity {
public:
    std::string_view kind() const override { return "spawnerController"; }
    void create() override;
    void step() override;
    void fields(FieldVisitor& v) const override;

    double xPos = 0;
    double changedLastChunk = 0;
    double lasChungSpawned = 0;
};

} // namespace md
