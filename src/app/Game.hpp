#pragma once

#include "platform/runtime/World.hpp"

namespace md {

// The whole game on a set of services: fresh globals, the rooms, start-up.
class Game {
public:
    explicit Game(Services s);
    World& world() { return world_; }
    // One frame of the world, then the notice for the player over it.
    void frame();

private:
    World world_;
};

} // namespace md
