/*
 * Ends runs with known values and compares the results, the drawn texts and stats.ini with what
 * the run should leave behind. Records and totals are seeded before the end of the run, which is
 * when the file is updated; afterwards the tests read both the Death entity and the file. A record
 * changes only when beaten by more than a small tolerance, while the totals grow with every run.
 */
#include "ResultsFixture.hpp"
#include "player/Player.hpp"
#include "run/RoomGame.hpp"

namespace md::test {
namespace {

struct RecordCase {
    const char* name;
    // Each record as it stood before the run, relative to the run's own value.
    RunStats recordLessRun;
    // Which of the three records the run is expected to beat.
    bool distance, time, THC;
};

// A negative offset puts the record below the run's value. With -2 the run is two better and wins,
// with +1 it falls one short, and a lead of 0.000001 still counts as equal.
const RecordCase kRecordCases[] = {
    {"only the distance beaten", {-2, +1, +1}, true, false, false},
    {"every value equal to its record", {0, 0, 0}, false, false, false},
    {"above every record by less than the tolerance",
     {-0.000001, -0.000001, -0.000001},
     false,
     false,
     false},
    {"every record beaten", {-2, -0.5, -7}, true, true, true},
};

TEST(Records, AreWrittenOnlyWhenStrictlyBeatenAndTotalsAlways) {
    for (const RecordCase& rc : kRecordCases) {
        SCOPED_TRACE(rc.name);
        RunEnd r;
        r.h.frames(20);
        G.runTHC = 7;
        // Must follow the change to runTHC and precede quit(): it predicts the values at death,
        // including what the last frame still adds.
        const RunStats coming = RunEnd::comingValues();
        const RunStats records{coming.distance + rc.recordLessRun.distance,
                               coming.time + rc.recordLessRun.time,
                               coming.THC + rc.recordLessRun.THC};
        const RunStats totals{1000, 300.5, 42.25};
        // The old records have to be in the file before the run ends, since that is when they are
        // compared.
        r.seedStats(records, totals);
        r.quit();

        Death& d = r.death();
        EXPECT_DOUBLE_EQ(d.finalRunDistance, coming.distance);
        EXPECT_DOUBLE_EQ(d.finalRunTimeS, coming.time);
        EXPECT_DOUBLE_EQ(d.finalRunTHC, coming.THC);
        EXPECT_EQ(d.distanceRecord, rc.distance ? 1 : 0);
        EXPECT_EQ(d.timeRecord, rc.time ? 1 : 0);
        EXPECT_EQ(d.THCRecord, rc.THC ? 1 : 0);

        const Ini file = r.stats();
        // No value here is negative, so the fallback of -1 exposes a key that was not written.
        EXPECT_EQ(file.number("Records", "distance", -1),
                  rc.distance ? d.finalRunDistance : records.distance);
        EXPECT_EQ(file.number("Records", "time", -1), rc.time ? d.finalRunTimeS : records.time);
        EXPECT_EQ(file.number("Records", "THC", -1), rc.THC ? d.finalRunTHC : records.THC);
        EXPECT_EQ(file.number("Total", "distance", -1), totals.distance + d.finalRunDistance);
        EXPECT_EQ(file.number("Total", "time", -1), totals.time + d.finalRunTimeS);
        EXPECT_EQ(file.number("Total", "THC", -1), totals.THC + d.finalRunTHC);
    }
}

TEST_F(ResultsRun, QuittingAtOnceStillShowsTheResultsAndCountsTheRun) {
    quit();
    EXPECT_EQ(G.death, 1);
    EXPECT_EQ(death().showMenu, 1);
    ASSERT_EQ(h.drawsOf("spr_bg_death").size(), 1u);
    EXPECT_EQ(h.drawsOf("spr_weed_gameOver").size(), 1u);
    // Each text is drawn twice, first as a shadow and then as the text itself.
    EXPECT_EQ(textDraws(G.text_Distance).size(), 2u);

    const Ini file = stats();
    // The run lasted a single frame: one step at the starting speed and one sixtieth of a second.
    EXPECT_EQ(file.number("Total", "distance", -1), G.initHorVel);
    EXPECT_DOUBLE_EQ(file.number("Total", "time", -1), 1.0 / 60);
    EXPECT_EQ(file.number("Total", "THC", -1), 0);
}

TEST_F(ResultsRun, AFirstRunWithoutPickupsSetsEveryRecordButTHC) {
    ASSERT_FALSE(h.dir().exists("stats.ini"));
    h.frames(30);
    ASSERT_EQ(G.runTHC, 0);
    quit();

    const Ini file = stats();
    EXPECT_EQ(file.number("Records", "distance", -1), death().finalRunDistance);
    EXPECT_EQ(file.number("Records", "time", -1), death().finalRunTimeS);
    // 0 does not beat a missing record, so the key isn't even created, whereas the total is
    // written as 0.
    EXPECT_FALSE(file.has("Records", "THC"));
    EXPECT_EQ(file.number("Total", "THC", -1), 0);
    EXPECT_EQ(death().THCRecord, 0);
    EXPECT_TRUE(h.drawsOf("spr_recordTC").empty());
    EXPECT_EQ(textDraws(G.text_THC).back().text, G.text_THC + "0");
}

TEST_F(ResultsRun, WhatHappensAfterDeathChangesNeitherTheResultsNorTheFile) {
    h.frames(10);
    G.runTHC = 5;
    quit();
    // Kept as raw text, so any later change to the file shows, not just one to the values checked.
    const std::string file = h.dir().read("stats.ini");
    const double distance = death().finalRunDistance;

    G.runTHC = 80; // a combo banked after the moment of death
    h.frames(90);
    // Without this the unchanged results would prove little, as the whole run might simply have
    // stopped.
    EXPECT_GT(G.runDistance, distance); // the world went on
    EXPECT_EQ(death().finalRunDistance, distance);
    EXPECT_EQ(death().finalRunTHC, 5);
    EXPECT_EQ(textDraws(G.text_THC).back().text, G.text_THC + "5");
    EXPECT_EQ(h.dir().read("stats.ini"), file);
}

TEST_F(ResultsRun, DeathParksTheRunnerAboveTheViewAndPlaysItsSoundOnce) {
    h.frames(30);
    Player& p = *h.find<Player>();
    const double x0 = p.x;
    // Leaves room for the first step to the left, so the check below sees a full step and not the
    // stop at 0.
    ASSERT_GT(x0, 40);
    p.y = 300; // out of the bottom of the room: the fall check ends the run
    h.frames(1);
    EXPECT_EQ(G.death, 1);
    EXPECT_EQ(p.y, 0);
    EXPECT_EQ(p.x, x0 - G.currHotVel);
    EXPECT_EQ(death().showMenu, 1);

    h.frames(60);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
    std::vector<SoundEvent> deaths;
    for (const SoundEvent& e : h.audio().log())
        if (e.name == "snd_death")
            deaths.push_back(e);
    // A sound started again in a later frame would raise the count, as 60 more frames have run.
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0].gain, G.FXsoundsLvl / 2);
    EXPECT_EQ(deaths[0].priority, 10);
    EXPECT_GE(deaths[0].pitch, 0.7);
    EXPECT_LT(deaths[0].pitch, 1.3);
    // The varied pitch belongs to the death sound and is not left on this emitter.
    EXPECT_EQ(h.find<RoomGame>()->fx_em.pitch, 1);
}

} // namespace
} // namespace md::test
