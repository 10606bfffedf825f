/*
 * Builds a game from fresh globals and notices, defines the rooms before entering the first, and
 * draws each frame's notice over the finished world.
 */
#include "app/Game.hpp"

#include "app/NoticeLine.hpp"
#include "app/Rooms.hpp"
#include "shell/Globals.hpp"
#include "shell/Notices.hpp"
#include "shell/Rooms.hpp"

namespace md {

Game::Game(Services s) : world_(s) {
    resetGlobals();
    resetNotices();
    defineRooms(world_);
    world_.startIn(rm_start);
}

void Game::frame() {
    world_.frame();
    drawNotice(world_);
}

} // namespace md
