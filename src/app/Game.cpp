/*
 * Resets the globals and registers the rooms before starting in rm_start, which must already be
 * defined.
 */
#include "app/Game.hpp"

#include "app/Rooms.hpp"
#include "shell/Globals.hpp"
#include "shell/Rooms.hpp"

namespace md {

Game::Game(Services s) : world_(s) {
    resetGlobals();
    defineRooms(world_);
    world_.startIn(rm_start);
}

} // namespace md
