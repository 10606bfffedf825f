#include "Harness.hpp"
#include "player/Player.hpp"
#include "run/RoomGame.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace md {
namespace {

using test::Harness;

int plays(const SilentAudio& audio, const char* name) {
    int n = 0;
    for (const SoundEvent& e : audio.log())
        n += e.kind == SoundEvent::Kind::Play && e.name == name;
    return n;
}

// A long run played by the automatic player: whatever happens, the meter, the
// combo and the phase must agree with each other in every frame.
TEST(WholeRun, TheAutomaticPlayersRunKeepsMeterComboAndPhaseConsistent) {
    Harness h({.seed = 21, .autoplay = true});
    // Chunks rich in pickups and enemies, then the pools' own choice.
    h.find<RoomGame>()->forcedChunks = {8, 5, 5, 4, 1, 2, 5, 6, 9, 10, 11, 2, 5, 5, 4, 1, 3, 8, 5};
    bool normal = false, hard = false;
    double lastRunTHC = 0, lastLength = 0;
    int bankings = 0;
    for (int f = 0; f < 6000 && G.death == 0; ++f) {
        // Once the run is going, hand it a full meter for a while so the hard
        // band and the way back down are both crossed.
        if (f == 2400)
            G.currentTHC = 8000;
        h.frames(1);
        const Player& p = *h.find<Player>();
        const ThcMeter& m = p.meter;
        ASSERT_EQ(G.phaseSoft + G.phaseNormal + G.phaseHard, 1) << "frame " << f;
        // The phase comes from last frame's bar.
        const auto expected = RoomGame::phaseFor(lastLength, m.MaxLengthBar, 30, 80);
        ASSERT_EQ(G.phaseHard == 1, expected == RoomGame::Phase::Hard) << "frame " << f;
        ASSERT_EQ(G.phaseNormal == 1, expected == RoomGame::Phase::Normal) << "frame " << f;
        lastLength = m.currLength;
        normal = normal || G.phaseNormal == 1;
        hard = hard || G.phaseHard == 1;

        ASSERT_GE(G.currentTHC, 0);
        ASSERT_LE(G.currentTHC, 8000);
        ASSERT_NEAR(m.combosValues, m.comboValue * m.bonusComboValue, 1e-9);
        const bool banked = G.runTHC > lastRunTHC;
        // Banking clears what it banked; otherwise the combo prices the pending amount.
        ASSERT_NEAR(m.finalAddTHC, banked ? 0 : m.lastCountTHC * m.combosValues, 1e-9);
        if (!banked) {
            ASSERT_NEAR(m.comboValue, m.multiplierFor(m.combo), 1e-9);
        }
        ASSERT_GE(G.runTHC, lastRunTHC) << "banked THC never shrinks";
        if (banked) {
            ++bankings;
            ASSERT_EQ(G.toAddTHC, 0) << "a banking empties the pending amount";
        }
        lastRunTHC = G.runTHC;
    }
    EXPECT_EQ(G.death, 0) << "the automatic player died at " << G.runDistance;
    EXPECT_GT(plays(h.audio(), "snd_pickup"), 60);
    EXPECT_GT(plays(h.audio(), "snd_stomp"), 0);
    EXPECT_GT(bankings, 5);
    EXPECT_TRUE(normal);
    EXPECT_TRUE(hard);
}

} // namespace
} // namespace md
