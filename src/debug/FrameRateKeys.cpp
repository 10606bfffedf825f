/*
 * Changes the room's frame rate from key presses, with the step rules kept as plain functions of
 * the current rate.
 */
#include "debug/FrameRateKeys.hpp"

#include "platform/Compare.hpp"
#include "platform/input/Input.hpp"
#include "platform/runtime/World.hpp"

namespace md {

// 15 goes to 10, then 10 goes to 9; at 1 it stays.
double slowerRoomSpeed(double fps) {
    if (gt(fps, 10))
        return fps - 5;
    if (gt(fps, 1))
        return fps - 1;
    return fps;
}

// 9 goes to 10, then 10 goes to 15; at 150 it stays.
double fasterRoomSpeed(double fps) {
    if (lt(fps, 10))
        return fps + 1;
    if (lt(fps, 150))
        return fps + 5;
    return fps;
}

// 30 goes to 1 and 1 goes to 60, whatever the rate was before the crawl.
double crawlOrNormal(double fps) {
    return gt(fps, 1) ? 1 : 60;
}

void frameRateKeys(World& world) {
    const Input& in = world.services.input;
    if (in.pressed(Key::F7))
        world.setRoomSpeed(slowerRoomSpeed(world.roomSpeed()));
    if (in.pressed(Key::F8))
        world.setRoomSpeed(fasterRoomSpeed(world.roomSpeed()));
    if (in.pressed(Key::F6))
        world.setRoomSpeed(crawlOrNormal(world.roomSpeed()));
}

} // namespace md
