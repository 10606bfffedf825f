#pragma once

#include "platform/runtime/World.hpp"

namespace md {

// The whole game on a set of services: fresh globals, the rooms, start-up.
class Game {
public:
    explicit Game(Services s);
    World& world() { return world_; }
    void frame() { world_.frame(); }

private:
    World world_;
};

} // namespace md
