#pragma once

#include "Harness.hpp"
#include "platform/files/Ini.hpp"
#include "results/Death.hpp"
#include "results/StatsFile.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace md::test {

// A headless run that can be ended on a chosen frame, with the records file of
// its save folder at hand.
struct RunEnd {
    Harness h;

    Death& death() { return *h.find<Death>(); }

    // What the run hands the results if it ends in the coming frame: the
    // controller adds one frame's distance and time before death looks.
    static RunStats comingValues() {
        return {G.runDistance + G.currHotVel, G.runTimeS + 1.0 / 60 + 60 * G.runTimeM, G.runTHC};
    }

    // The records file as the menu would have left it before this run.
    void seedStats(const RunStats& records, const RunStats& totals) {
        Ini ini;
        ini.setNumber("Records", "distance", records.distance);
        ini.setNumber("Records", "time", records.time);
        ini.setNumber("Records", "THC", records.THC);
        ini.setNumber("Total", "distance", totals.distance);
        ini.setNumber("Total", "time", totals.time);
        ini.setNumber("Total", "THC", totals.THC);
        ASSERT_TRUE(ini.save(h.dir().file("stats.ini")));
        loadStats(G);
    }

    Ini stats() { return Ini::load(h.dir().file("stats.ini")); }

    // Ends the run with Escape in the coming frame: the first frame of the results.
    void quit() { h.tap(Key::Escape); }

    // The last frame's draws of one results text, by its label: shadow, then text.
    std::vector<DrawCmd> textDraws(const std::string& label) {
        std::vector<DrawCmd> out;
        for (const DrawCmd& c : h.canvas().commands())
            if (c.kind == DrawCmd::Kind::Text && c.text.starts_with(label))
                out.push_back(c);
        return out;
    }
};

struct ResultsRun : ::testing::Test, RunEnd {};

} // namespace md::test
