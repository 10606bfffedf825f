/*
 * Registers the rooms, each with its size, its view size and a callback that creates its
 * controller in the world it is given.
 */
#include "shell/Rooms.hpp"

#include "debug/Debug.hpp"
#include "menu/RoomMenu.hpp"
#include "platform/runtime/World.hpp"
#include "run/RoomGame.hpp"
#include "shell/RoomStart.hpp"

namespace md {

void defineRooms(World& world) {
    world.defineRoom(rm_start, {"rm_start", kRunViewWidth, kRunViewHeight, kRunViewWidth,
                                kRunViewHeight, [](World& w) {
                                    w.create<RoomStart>(0, 0);
                                    w.createLasting<Debug>(0, 0);
                                }});
    world.defineRoom(rm_menu, {"rm_menu", kMenuViewWidth, kMenuViewHeight, kMenuViewWidth,
                               kMenuViewHeight, [](World& w) { w.create<RoomMenu>(0, 0); },
                               /*worldOnGrid=*/false});
    // The only room larger than its view: 256 wide against 192, which leaves the view 64 units to
    // move sideways.
    world.defineRoom(rm_game, {"rm_game", kRunRoomWidth, kRunRoomHeight, kRunViewWidth,
                               kRunViewHeight, [](World& w) { w.create<RoomGame>(0, 0); }});
}

} // namespace md
