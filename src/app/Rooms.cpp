/*
 * Ties each room number to its name, its room and view sizes, and a function that creates its
 * first entities. The start and game controllers also receive a hook from here, which lets launch
 * options shape a run without those rooms handling them directly.
 */
#include "app/Rooms.hpp"

#include "debug/Debug.hpp"
#include "fx/MenuPalette.hpp"
#include "menu/RoomMenu.hpp"
#include "platform/runtime/World.hpp"
#include "player/AutoPlayer.hpp"
#include "results/StatsFile.hpp"
#include "run/RoomGame.hpp"
#include "shell/Globals.hpp"
#include "shell/Launch.hpp"
#include "shell/RoomStart.hpp"
#include "shell/Rooms.hpp"

namespace md {

namespace {

// A run started straight from the command line still sees the records and
// opens on the backdrop colours the menu would have left.
void prepareDirectRun() {
    loadStats(G);
    writeMenuPalette(G);
}

// Handed to RoomGame as a hook; it adds the self-playing runner when autoplay was asked for and
// otherwise does nothing.
void addLaunchHelpers(World& w) {
    if (launch.autoplay)
        w.create<AutoPlayer>(0, 0);
}

} // namespace

void defineRooms(World& world) {
    // Debug is created here as a lasting entity, so the overlay carries over into later rooms and
    // the other two don't create their own.
    world.defineRoom(rm_start, {"rm_start", kRunViewWidth, kRunViewHeight, kRunViewWidth,
                                kRunViewHeight, [](World& w) {
                                    w.create<RoomStart>(0, 0, prepareDirectRun);
                                    w.createLasting<Debug>(0, 0);
                                }});
    world.defineRoom(rm_menu, {"rm_menu", kMenuViewWidth, kMenuViewHeight, kMenuViewWidth,
                               kMenuViewHeight, [](World& w) { w.create<RoomMenu>(0, 0); },
                               /*worldOnGrid=*/false});
    // Here the room and the view have separate sizes, while the other two rooms use the view's
    // size for both.
    world.defineRoom(rm_game,
                     {"rm_game", kRunRoomWidth, kRunRoomHeight, kRunViewWidth, kRunViewHeight,
                      [](World& w) { w.create<RoomGame>(0, 0, addLaunchHelpers); }});
}

} // namespace md
