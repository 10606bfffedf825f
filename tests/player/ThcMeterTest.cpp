/*
 * Plays pickups and stomps into the meter and checks when a combo is banked, what it is worth and
 * how the level and its bar follow. The globals in G carry the traffic: tests raise toAddTHC or
 * set addBonusComboValue, and the meter answers through runTHC and currentTHC. A combo is banked
 * after 60 frames without a new pickup or stomp.
 */
#include "player/ThcMeter.hpp"

#include "shell/Globals.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace md {
namespace {

struct MeterFixture : ::testing::Test {
    ThcMeter m;
    void SetUp() override {
        // G outlives each test, so values left by an earlier one must go before the level is set.
        resetGlobals();
        G.currentTHC = 1500;
    }
    void frame() {
        m.comboUpdate();
        m.drain();
        // Runs after the drain, so the bar reflects the level this frame ends with.
        m.updateBarLength();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
    void pickup(int n = 1) { G.toAddTHC += 8 * n; }
};

TEST_F(MeterFixture, MultiplierByCount) {
    for (auto [count, value] : {std::pair{1.0, 1.0},
                                {3.0, 1.0},
                                {4.0, 2.063},
                                {5.0, 3.103},
                                {6.0, 4.271},
                                {8.0, 6.929},
                                {10.0, 9.953}})
        EXPECT_NEAR(m.multiplierFor(count), value, 0.001) << count;
}

TEST_F(MeterFixture, FirstComboOfFourBanksOneSecondAfterTheLastPickup) {
    for (int i = 0; i < 4; ++i) {
        pickup();
        frame();
    }
    EXPECT_EQ(m.combo, 4);
    EXPECT_NEAR(m.comboValue, 2.063, 0.001);
    EXPECT_DOUBLE_EQ(G.toAddTHC, 32);
    frames(59);
    EXPECT_DOUBLE_EQ(G.runTHC, 0) << "not before a full quiet second";
    frame();
    // 32 pending times a multiplier of about 2.063.
    EXPECT_NEAR(G.runTHC, 66.01, 0.005);
    EXPECT_EQ(m.combo, 0);
    EXPECT_DOUBLE_EQ(G.toAddTHC, 0);
}

TEST_F(MeterFixture, LaterCombosCountOneExtraStep) {
    pickup(), frame();
    frames(60); // first combo banked
    frame();    // sees the pending amount drop to 0: one step
    EXPECT_EQ(m.combo, 1);
    // The step from the emptied amount already counts as 1, so three pickups reach the 4 that took
    // the first combo four.
    for (int i = 0; i < 3; ++i)
        pickup(), frame();
    EXPECT_EQ(m.combo, 4);
    EXPECT_NEAR(m.combosValues, 2.063, 0.001);
}

TEST_F(MeterFixture, TwoPickupsInOneFrameAreOneStepWithBothValues) {
    pickup(2);
    frame();
    EXPECT_EQ(m.combo, 1);
    EXPECT_DOUBLE_EQ(m.lastCountTHC, 16);
}

TEST_F(MeterFixture, StompsWithNothingPendingRaiseTheBonusForTheNextCombo) {
    for (int i = 0; i < 3; ++i) {
        G.addBonusComboValue = 1;
        frame();
        // Longer than the quiet second, yet with nothing pending no bonus is spent: 1 grows to 4
        // over three stomps.
        frames(70);
    }
    EXPECT_EQ(m.bonusCombo, 4);
    EXPECT_DOUBLE_EQ(G.runTHC, 0);
    pickup(), frame();
    frames(60);
    EXPECT_DOUBLE_EQ(G.runTHC, 8 * 4);
    EXPECT_EQ(m.bonusCombo, 1);
}

TEST_F(MeterFixture, AStompRestartsTheQuietSecond) {
    pickup(), frame();
    frames(50);
    G.addBonusComboValue = 1;
    frame();
    frames(55);
    EXPECT_DOUBLE_EQ(G.runTHC, 0);
    // The pickup now lies 111 frames back but the stomp only 60, and that is what triggers the
    // banking.
    frames(5);
    EXPECT_DOUBLE_EQ(G.runTHC, 8 * 2);
}

TEST_F(MeterFixture, CeilingHoldsTheMeterAndTheBarFull) {
    G.currentTHC = 7990;
    G.toAddTHC = 800;
    // One frame to see the amount and 60 quiet ones. The drain takes only about 150 meanwhile, so
    // adding 800 would pass 8000.
    frames(61);
    EXPECT_DOUBLE_EQ(G.currentTHC, 8000) << "cut back in the banking frame";
    // Refilling after each frame undoes the drain and gives the smoothed bar time to reach its
    // end.
    for (int i = 0; i < 2000; ++i)
        frame(), G.currentTHC = 8000;
    EXPECT_GE(m.currLength, 52);
    EXPECT_LT(m.currLength, 52.1);
}

TEST_F(MeterFixture, WithoutPickupsTheMeterHalvesInAbout37Seconds) {
    frames(37 * 60);
    EXPECT_NEAR(G.currentTHC, 750, 2);
    // The bar only smooths rises: it follows the drain frame by frame.
    EXPECT_DOUBLE_EQ(m.currLength, G.currentTHC / m.relationBarTHC);
}

TEST_F(MeterFixture, AnEmptyMeterStaysEmpty) {
    G.currentTHC = 0.001;
    frames(10);
    // The drain is proportional, so the level decays towards 0 without reaching it.
    EXPECT_GE(G.currentTHC, 0);
    EXPECT_LE(G.currentTHC, 0.001) << "it never rises without a pickup";
    EXPECT_LT(m.currLength, 0.001) << "the bar stays empty";
}

TEST_F(MeterFixture, FadeInWaitsFifteenFramesAndStopsShortOfItsBounds) {
    for (int i = 0; i < 15; ++i)
        m.fadeIn();
    EXPECT_DOUBLE_EQ(m.alpBarTHC, 0);
    for (int i = 0; i < 100; ++i)
        m.fadeIn();
    // Both values stop one thirtieth early: 11/30 is below 0.4 and 29/30 below 1.
    EXPECT_NEAR(m.alph04, 11.0 / 30, 1e-9);
    EXPECT_NEAR(m.alpBarTHC, 29.0 / 30, 1e-9);
}

} // namespace
} // namespace md
