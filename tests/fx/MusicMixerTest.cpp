/*
 * Tests the music mixer without any rooms, calling its functions once for each simulated frame.
 * The fixture puts layer volumes and a phase into G, mixes, and compares both G and the gains that
 * reached a SilentAudio. A move over a given time uses a fixed step, so a full rise over 3 s is
 * 180 steps of G / 180. During a run the phase chooses the layer that rises, until death takes
 * over; the menu mixes layer one alone.
 */
#include "fx/MusicMixer.hpp"

#include "platform/audio/Audio.hpp"
#include "shell/Globals.hpp"

#include <gtest/gtest.h>

namespace md {
namespace {

constexpr double kG = 0.12; // the default music volume 0.6 / 5
constexpr double kT = 3;    // timeTransMusic
// Seconds for the fade-out at the end of a run: 18 frames at 60 a second.
constexpr double kDeath = 0.3;

enum class Phase { Soft, Normal, Hard };

struct Layers {
    double v1, v2, v3;
};

class RunMixing : public ::testing::Test {
protected:
    void SetUp() override {
        resetGlobals();
        G.musicLvl = 0.6;
        G.colMasMus = 5;
    }
    // Exactly one phase flag is set. G.death is left as it was, so a test that needs it sets it
    // after this call.
    void start(Layers l, Phase p) {
        G.volMus1 = l.v1, G.volMus2 = l.v2, G.volMus3 = l.v3;
        G.phaseSoft = p == Phase::Soft;
        G.phaseNormal = p == Phase::Normal;
        G.phaseHard = p == Phase::Hard;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            mixRunMusic(audio, kT, kDeath);
    }
    void expectLayers(Layers want, const char* when) {
        EXPECT_NEAR(G.volMus1, want.v1, 1e-9) << when;
        EXPECT_NEAR(G.volMus2, want.v2, 1e-9) << when;
        EXPECT_NEAR(G.volMus3, want.v3, 1e-9) << when;
        // Compared exactly, since the gain must be the very value held in G, not a second
        // calculation of it.
        EXPECT_EQ(audio.trackGain("snd_music_1"), G.volMus1) << when;
        EXPECT_EQ(audio.trackGain("snd_music_2"), G.volMus2) << when;
        EXPECT_EQ(audio.trackGain("snd_music_3"), G.volMus3) << when;
    }
    SilentAudio audio;
};

TEST(MusicMoves, StepTowardsTheBoundAndSettleOnItAFrameAfterCrossing) {
    const double step = kG / 180;
    // The bound is tested before the step is added. From G - step / 2 a whole step is still taken
    // and ends at G + step / 2; the next call finds the bound passed and returns G itself.
    struct Case {
        double v;
        bool rise;
        double want;
    } cases[] = {
        {0, true, step},           {kG - step / 2, true, kG + step / 2}, // passes G for one frame
        {kG + step / 2, true, kG}, {kG, true, kG},
        {kG, false, kG - step},    {step / 2, false, -step / 2}, // passes 0 for one frame
        {-step / 2, false, 0},     {0, false, 0},
    };
    for (const Case& c : cases) {
        const double got = c.rise ? musicRise(c.v, kG, kT) : musicFall(c.v, kG, kT);
        EXPECT_NEAR(got, c.want, 1e-12) << (c.rise ? "rise from " : "fall from ") << c.v;
    }
}

TEST_F(RunMixing, EnteringHardBringsLayerThreeUpAndTheOthersDownOverThreeSeconds) {
    start({kG, kG / 2, 0}, Phase::Hard);
    frames(1);
    expectLayers({kG - kG / 180, kG / 2 - kG / 180, kG / 180}, "first frame");
    frames(89);
    // Layer two started at half volume, so at the same step it is silent after 90 frames, when
    // layer one is only halfway down.
    expectLayers({kG / 2, 0, kG / 2}, "after 1.5 s");
    frames(90);
    expectLayers({0, 0, kG}, "after 3 s");
    frames(60);
    expectLayers({0, 0, kG}, "held");
}

TEST_F(RunMixing, DroppingBackToNormalSwapsLayersThreeAndTwoOverThreeSeconds) {
    start({0, 0, kG}, Phase::Normal);
    frames(180);
    expectLayers({0, kG, 0}, "after 3 s");
    start({0, kG, 0}, Phase::Soft);
    frames(180);
    expectLayers({kG, 0, 0}, "soft again after 3 s");
}

TEST_F(RunMixing, AHardRunEndingSilencesLayerThreeWithin18FramesAndBringsLayerOneBack) {
    start({0, 0, kG}, Phase::Hard);
    G.death = 1;
    frames(18);
    EXPECT_LE(G.volMus3, 1e-9) << "gone within 0.3 s";
    EXPECT_LE(audio.trackGain("snd_music_3"), 1e-9);
    // One frame more lets layer three settle on 0 after its 18 steps of G / 18, while layer one
    // goes on at a tenth of that speed.
    frames(1);
    expectLayers({kG / 180 * 19, 0, 0}, "frame 19");
    // 18 + 1 + 161 makes the 180 frames of a full rise.
    frames(161);
    expectLayers({kG, 0, 0}, "after 3 s");
}

TEST_F(RunMixing, ARunEndingIgnoresThePhase) {
    for (Phase p : {Phase::Soft, Phase::Normal, Phase::Hard}) {
        start({kG, kG, kG}, p);
        G.death = 1;
        // All layers start at full volume, so in each phase layer one must hold while the other
        // two fall within the short fade.
        frames(18);
        expectLayers({kG, 0, 0}, "any phase");
    }
}

TEST_F(RunMixing, MusicVolumeZeroKeepsEveryLayerAtZero) {
    // With a volume of 0 both the step and the upper bound are 0, so nothing may drift away from
    // silence.
    G.musicLvl = 0;
    for (Phase p : {Phase::Soft, Phase::Normal, Phase::Hard}) {
        start({0, 0, 0}, p);
        frames(200);
        expectLayers({0, 0, 0}, "phase");
    }
    G.death = 1;
    frames(200);
    expectLayers({0, 0, 0}, "after the run");
    for (int i = 0; i < 200; ++i)
        mixMenuMusic(audio, 0.2, 1.5, false);
    expectLayers({0, 0, 0}, "menu");
}

TEST_F(RunMixing, NoMasterYetMeansSilence) {
    G.colMasMus = 0; // a run started without passing the menu
    start({0, 0, 0}, Phase::Soft);
    frames(10);
    expectLayers({0, 0, 0}, "no master");
}

// Inherits the fixture for its setup and helpers; these tests call mixMenuMusic directly instead
// of frames().
class MenuMixing : public RunMixing {};

TEST_F(MenuMixing, LayerOneRisesToG_InOneAndAHalfSeconds) {
    G.colMasMus = 0; // as the menu's creation leaves it
    start({0, 0.05, 0.07}, Phase::Soft);
    for (int f = 1; f <= 90; ++f) {
        mixMenuMusic(audio, 0.2, 1.5, false);
        ASSERT_NEAR(G.volMus1, 0.12 / 90 * f, 1e-12) << "frame " << f;
    }
    // The master was 0 before the first call, so the menu's mixing itself has to bring it to 5.
    EXPECT_EQ(G.colMasMus, 5);
    for (int f = 0; f < 30; ++f)
        mixMenuMusic(audio, 0.2, 1.5, false);
    expectLayers({kG, 0.05, 0.07}, "the menu leaves layers 2 and 3 alone");
}

TEST_F(MenuMixing, AnOpenSettingsPanelFollowsTheVolumeAtOnce) {
    start({0.01, 0, 0}, Phase::Soft);
    mixMenuMusic(audio, 0.2, 1.5, true);
    expectLayers({kG, 0, 0}, "open");
    G.musicLvl = 0.25;
    // The new bound is 0.25 / 5 = 0.05, reached in one call and also downwards, where a closed
    // panel would move by small steps.
    mixMenuMusic(audio, 0.2, 1.5, true);
    expectLayers({0.05, 0, 0}, "bar dragged");
    mixMenuMusic(audio, 0.2, 1.5, false);
    expectLayers({0.05, 0, 0}, "closed: stays at the new G");
}

} // namespace
} // namespace md
