/*
 * Drives the debug keys through a headless Harness and reads back the global G, the room speed,
 * entity ids and overlay text. Most tests call overlayOn first, because the rate and restart keys
 * are expected to do nothing while the overlay is hidden. Entity ids tell a surviving object from
 * a rebuilt one. The ladder test needs no Harness and calls the stepping functions directly, and
 * the clock test feeds Debug a made-up frame rate.
 */
#include "DebugTestSupport.hpp"
#include "debug/FrameRateKeys.hpp"
#include "menu/RoomMenu.hpp"
#include "run/RoomGame.hpp"
#include "shell/Rooms.hpp"

#include <gtest/gtest.h>

namespace md::test {
namespace {

TEST(DebugKeys, F3TogglesTheOverlayInEveryRoomAndItOutlivesRoomChanges) {
    Harness h({.firstRoom = rm_menu});
    const EntityId debug = h.find<Debug>()->id();
    EXPECT_EQ(G.showDebugInfo, 0);
    h.tap(Key::F3);
    EXPECT_EQ(G.showDebugInfo, 1);
    h.world().gotoRoom(rm_game);
    // The checks wait for a frame so that the requested room change can take effect.
    h.frames(1);
    EXPECT_EQ(h.find<Debug>()->id(), debug);
    EXPECT_EQ(G.showDebugInfo, 1);
    h.tap(Key::F3);
    EXPECT_EQ(G.showDebugInfo, 0);
}

TEST(DebugKeys, FrameRateStepsFineBelowTenAndCoarseAbove) {
    struct Case {
        double from;
        Key key;
        int presses;
        double to;
    };
    // From 60, ten presses of F7 go 55, 50 and so on to 10, and the eleventh moves by one to 9. F8
    // from 9 gives 10, then 15. F6 jumps to 1 from 60 or 35, and from 1 back to 60.
    const Case cases[] = {
        {60, Key::F7, 10, 10},  {60, Key::F7, 11, 9}, {9, Key::F8, 1, 10},    {9, Key::F8, 2, 15},
        {150, Key::F8, 1, 150}, {1, Key::F7, 1, 1},   {145, Key::F8, 3, 150}, {2, Key::F7, 3, 1},
        {60, Key::F6, 1, 1},    {1, Key::F6, 1, 60},  {35, Key::F6, 1, 1},
    };
    for (int room : {rm_menu, rm_game}) {
        Harness h({.firstRoom = room});
        overlayOn(h);
        for (const Case& c : cases) {
            SCOPED_TRACE("room " + std::to_string(room) + " from " + std::to_string(c.from) +
                         ", key " + std::string(keyName(c.key)) + " x" + std::to_string(c.presses));
            // Setting the speed afresh keeps one case from depending on where the last one ended.
            h.world().setRoomSpeed(c.from);
            tapTimes(h, c.key, c.presses);
            EXPECT_EQ(h.world().roomSpeed(), c.to);
        }
    }
}

TEST(DebugKeys, TheWholeLadderStaysWithinOneTo150) {
    double fps = 150;
    int steps = 0;
    // The loop ends because the steps land on 1 exactly; a step that stalled above 1 would make
    // this test hang.
    for (; fps > 1; ++steps)
        fps = slowerRoomSpeed(fps);
    // 150 down to 10 in fives, then 10 down to 1 in ones.
    EXPECT_EQ(steps, 28 + 9);
    EXPECT_EQ(slowerRoomSpeed(1), 1);
    for (steps = 0; fps < 150; ++steps)
        fps = fasterRoomSpeed(fps);
    EXPECT_EQ(steps, 9 + 28);
    EXPECT_EQ(fasterRoomSpeed(150), 150);
}

// The overlay draws its rate before the key is handled in the same frame, so the text lags the
// real speed by one frame: 60 on screen while the world already runs at 55.
TEST(DebugKeys, TheRateChangesAfterTheFirstLineShowsTheOldOne) {
    Harness h({.firstRoom = rm_game});
    overlayOn(h);
    h.tap(Key::F7);
    EXPECT_EQ(guiText(h, "Room velocity: ")->text, "Room velocity: 60");
    EXPECT_EQ(h.world().roomSpeed(), 55);
    h.frames(1);
    EXPECT_EQ(guiText(h, "Room velocity: ")->text, "Room velocity: 55");
}

TEST(DebugKeys, NothingButF3WorksWhileTheOverlayIsOff) {
    for (int room : {rm_menu, rm_game}) {
        SCOPED_TRACE(room);
        Harness h({.firstRoom = room});
        h.frames(5);
        // Both branches are cast to Entity* because the conditional operator needs one common
        // type.
        Entity* controller = room == rm_menu ? static_cast<Entity*>(h.find<RoomMenu>())
                                             : static_cast<Entity*>(h.find<RoomGame>());
        const EntityId before = controller->id();
        for (Key k : {Key::F7, Key::F8, Key::F6, Key::KpPeriod}) {
            h.tap(k);
            EXPECT_EQ(h.world().roomSpeed(), 60) << keyName(k);
        }
        const Entity* after = room == rm_menu ? static_cast<Entity*>(h.find<RoomMenu>())
                                              : static_cast<Entity*>(h.find<RoomGame>());
        // A restart would have built a new controller with another id.
        EXPECT_EQ(after->id(), before);
        EXPECT_EQ(G.showDebugInfo, 0);
        EXPECT_FALSE(guiText(h, Debug::kVersion));
    }
}

TEST(DebugKeys, RestartRebuildsOnlyTheRoomAndKeepsTheOverlayAndGlobals) {
    Harness h({.firstRoom = rm_game});
    // The run must get past 100 so that a distance under 10 later proves it began again.
    h.frames(200);
    ASSERT_GT(G.runDistance, 100);
    overlayOn(h);
    // Lowers the speed to 55, so that the 60 checked after the restart shows a reset and not an
    // untouched value.
    h.tap(Key::F7);
    const EntityId debug = h.find<Debug>()->id();
    const EntityId run = h.find<RoomGame>()->id();
    G.musicLvl = 0.25; // a setting no room resets
    h.tap(Key::KpPeriod);
    EXPECT_EQ(h.find<Debug>()->id(), debug);
    EXPECT_NE(h.find<RoomGame>()->id(), run);
    EXPECT_EQ(h.world().room(), rm_game);
    EXPECT_EQ(h.world().count<Debug>(), 1u);
    EXPECT_EQ(G.showDebugInfo, 1);
    EXPECT_EQ(G.musicLvl, 0.25);
    EXPECT_LT(G.runDistance, 10);
    EXPECT_EQ(h.world().roomSpeed(), 60);

    Harness menu({.firstRoom = rm_menu});
    overlayOn(menu);
    const EntityId controller = menu.find<RoomMenu>()->id();
    menu.tap(Key::KpPeriod);
    EXPECT_NE(menu.find<RoomMenu>()->id(), controller);
    EXPECT_EQ(menu.world().room(), rm_menu);
}

TEST(DebugKeys, TheNextRoomRunsAtSixtyAgain) {
    Harness h({.firstRoom = rm_menu});
    overlayOn(h);
    // 60 goes to 55, 50 and 45.
    tapTimes(h, Key::F7, 3);
    ASSERT_EQ(h.world().roomSpeed(), 45);
    h.world().gotoRoom(rm_game);
    h.frames(1);
    EXPECT_EQ(h.world().roomSpeed(), 60);
}

TEST(DebugClock, TheUncappedRateIsSampledEveryQuarterSecondOfRoomTime) {
    struct Case {
        double roomSpeed;
        int framesToSample;
    };
    // A quarter second is 15 frames at 60. At 30 it is 7.5 frames, so the sample falls on the
    // eighth. At 1 a single frame already lasts longer than the interval.
    for (const Case c : {Case{60, 15}, Case{30, 8}, Case{1, 1}}) {
        SCOPED_TRACE(c.roomSpeed);
        Harness h({.firstRoom = rm_game});
        Debug& d = *h.find<Debug>();
        h.world().setRoomSpeed(c.roomSpeed);
        d.sampleClock = 0, d.sampledFps = 0;
        h.world().fpsUncapped = 500;
        h.frames(c.framesToSample - 1);
        EXPECT_EQ(d.sampledFps, 0);
        h.frames(1);
        EXPECT_EQ(d.sampledFps, 500);
        // The clock restarts from zero and drops the excess: eight frames at 30 last about 0.267
        // s, and the extra 0.017 s is not carried over.
        EXPECT_EQ(d.sampleClock, 0);
    }
}

} // namespace
} // namespace md::test
