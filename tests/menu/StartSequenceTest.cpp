/*
 * Follows the start of a run from the request in the menu to the change into the run room, one
 * frame at a time. A request starts a two-frame wait, after which the player turns to smoke and
 * the logo and buttons fade. When the smoke animation ends the flash counter runs, a shake is
 * created during it, and the room changes at its end. The stages are timed against each other, so
 * a change to one moves all the later ones.
 */
#include "Harness.hpp"
#include "MenuTestSupport.hpp"
#include "fx/Shake.hpp"
#include "menu/RoomMenu.hpp"
#include "platform/particles/Particles.hpp"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <set>

namespace md {
namespace {

using test::click;
using test::Harness;
using test::pointAt;

int runStartSounds(Harness& h) {
    return test::playsOf(h, "snd_runStart").count;
}

TEST(StartSequence, ARequestBeginsTheSequenceTwoFramesLater) {
    const struct {
        const char* name;
        // Each request runs exactly one frame itself, and the two-frame count starts from that
        // one.
        std::function<void(Harness&)> request;
    } cases[] = {
        {"Space", [](Harness& h) { h.tap(Key::Space); }},
        {"Enter", [](Harness& h) { h.tap(Key::Return); }},
        {"Up", [](Harness& h) { h.tap(Key::Up); }},
        {"E", [](Harness& h) { h.tap(Key::E); }},
        {"click in the start zone", [](Harness& h) { pointAt(h, 320, 180), click(h); }},
    };
    for (const auto& c : cases) {
        Harness h({.firstRoom = rm_menu});
        h.frames(5);
        const RoomMenu& m = *h.find<RoomMenu>();
        c.request(h); // frame N
        EXPECT_EQ(m.start.startGame, 0) << c.name;
        EXPECT_EQ(m.start.timingStartgame, 1) << c.name;
        h.frames(1);
        EXPECT_EQ(m.start.startGame, 0) << c.name;
        h.frames(1);
        EXPECT_EQ(m.start.startGame, 1) << c.name << ": frame N + 2";
        EXPECT_EQ(m.start.subimg, 0) << c.name;
    }
}

TEST(StartSequence, ARepeatedRequestRestartsTheWaitAndAClickOutsideTheZoneIsNone) {
    Harness h({.firstRoom = rm_menu});
    const RoomMenu& m = *h.find<RoomMenu>();
    h.tap(Key::Space);
    // Counting the first tap as frame 0, its start would fall on frame 2. The second tap on frame
    // 1 moves it to frame 3, so frame 2 must still show no start.
    h.tap(Key::Space);
    h.frames(1);
    EXPECT_EQ(m.start.startGame, 0) << "the second request waits its own two frames";
    h.frames(1);
    EXPECT_EQ(m.start.startGame, 1);

    Harness outside({.firstRoom = rm_menu});
    // On the zone's edge: W/2 - 275 = 45.
    for (double x : {45.0, 10.0}) {
        pointAt(outside, x, 180);
        click(outside);
    }
    // Ten frames are well past the two-frame wait, so a click wrongly accepted would have begun
    // the sequence by now.
    outside.frames(10);
    EXPECT_EQ(outside.find<RoomMenu>()->start.startGame, 0);
    EXPECT_EQ(outside.find<RoomMenu>()->start.timingStartgame, 0);
}

TEST(StartSequence, SmokeShakeAndFlashCounterThenTheRunRoom) {
    Harness h({.firstRoom = rm_menu});
    h.frames(3);
    const RoomMenu& m = *h.find<RoomMenu>();
    // The ids are copied because the menu's end resets G.pt_smoke to -1, and the checks at the
    // bottom need the old values to show that both are gone.
    const double menuSystem = G.ps, smokeType = G.pt_smoke;
    ASSERT_NE(findParticleSystem(h.world(), menuSystem), nullptr);
    ASSERT_EQ(findParticleSystem(h.world(), menuSystem)->depth, -1000);
    ASSERT_NE(findParticleType(h.world(), smokeType), nullptr);

    h.tap(Key::Space);
    h.frames(1);
    int frame = 1; // frames since the request's
    int begin = 0, flash = 0, firstSmoke = 0, shakeAt = 0, roomAt = 0;
    std::set<EntityId> shakes;
    double lastAlphaLogo = 1;
    while (frame < 200 && !roomAt) {
        h.frames(1);
        ++frame;
        // The room is checked before anything else in the loop, because m refers to an entity of
        // the menu room and must not be read after the change.
        if (h.world().room() == rm_game) {
            roomAt = frame;
            break;
        }
        if (!begin && m.start.startGame == 1) {
            begin = frame;
            EXPECT_FALSE(h.drawsOf("spr_player_stand").empty()) << "smoke from the next frame";
        } else if (begin) {
            const auto smoke = h.drawsOf("spr_player_smoke");
            ASSERT_EQ(smoke.size(), 1u) << frame;
            EXPECT_TRUE(h.drawsOf("spr_player_stand").empty());
            // The picture advances by half a frame and is capped at the last index, 9. Twelve
            // frames after the beginning it is floor(11 * 0.5) = 5, the sixth picture.
            EXPECT_DOUBLE_EQ(smoke[0].frame, std::floor(std::min(9.0, (frame - begin - 1) * 0.5)))
                << frame;
        }
        if (begin) {
            // The beginning frame already takes the first step, to 0.8, and the logo reaches 0
            // four frames later.
            EXPECT_NEAR(m.logo.alphaLogo, std::max(0.0, 1 - 0.2 * (frame - begin + 1)), 1e-9)
                << frame;
            // The buttons are compared with the logo's value from the frame before, so they may
            // trail it by one step but no more.
            EXPECT_LE(m.buttons.alphaButtons, lastAlphaLogo + 1e-9) << "buttons follow the logo";
            lastAlphaLogo = m.logo.alphaLogo;
        }
        if (!flash && m.start.flash == 1)
            flash = frame;
        const ParticleSystem* ps = findParticleSystem(h.world(), menuSystem);
        if (!firstSmoke && ps && ps->count() > 0)
            firstSmoke = frame;
        // A shake can live for several frames. Its id goes into the set once, so shakeAt keeps the
        // frame on which it first appeared.
        h.world().each<Shake>([&](Shake& s) {
            if (shakes.insert(s.id()).second)
                shakeAt = frame;
        });
    }
    EXPECT_EQ(begin, 2);
    EXPECT_EQ(runStartSounds(h), 1);
    for (const SoundEvent& e : h.audio().log())
        if (e.name == "snd_runStart") {
            EXPECT_EQ(e.priority, 10);
        }
    EXPECT_EQ(firstSmoke, begin + 12) << "from the smoke's sixth frame";
    EXPECT_EQ(flash, begin + 18) << "0.5 a frame up to the last of ten frames";
    EXPECT_EQ(shakes.size(), 1u);
    // At 60 frames a second, 21 steps give 0.35, which is not past the limit. The 22nd step is,
    // and with the flash frame as the first it falls 21 frames later.
    EXPECT_EQ(shakeAt, flash + 21) << "past 0.35 s counting the flash frame as the first";
    // The stages add up to 2 + 18 + 21 + 10 = 51 frames from the request to the run room.
    EXPECT_EQ(roomAt, shakeAt + 10) << "the flash counter no longer below 1";

    // Leaving the menu has to remove both the particle type and the system's entity.
    EXPECT_EQ(findParticleType(h.world(), smokeType), nullptr);
    EXPECT_EQ(G.pt_smoke, -1);
    EXPECT_EQ(h.world().byId(static_cast<EntityId>(menuSystem)), nullptr);
    h.frames(30);
    EXPECT_EQ(runStartSounds(h), 1) << "once per start";
}

} // namespace
} // namespace md
