// A headless run keeps no pictures: its canvas drops every call, its particles
// only age and its HUD is not composed. Some of the game happens in draw
// handlers, so the run must come out the same frame by frame all the same.

#include "Harness.hpp"
#include "app/Report.hpp"
#include "platform/particles/Particles.hpp"

#include <algorithm>
#include <gtest/gtest.h>

namespace md::test {

namespace {

struct Case {
    const char* name;
    Harness::Options options;
    bool overlay; // the debug overlay draws the runner's probes
    int frames;
};

// Every global and every live entity's place and fields, as bytes.
class State : public FieldVisitor {
public:
    void field(std::string_view, double value) override {
        bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    void field(std::string_view, const std::string& value) override { bytes += value + '\0'; }
    std::string bytes;
};

std::string stateOf(const World& w) {
    State s;
    G.visit(s);
    for (const Entity* e : w.live()) {
        s.field("kind", std::string(e->kind()));
        s.field("x", e->x), s.field("y", e->y);
        e->fields(s);
    }
    s.field("particles", static_cast<double>(liveParticles(w)));
    return s.bytes;
}

struct Played {
    std::vector<std::string> states; // one a frame
    size_t mostParticles = 0;
    std::string report;
    bool drewNothing = true;
};

Played play(const Case& k, bool pictures) {
    Harness::Options o = k.options;
    o.pictures = pictures;
    Harness h(o);
    if (k.overlay)
        h.tap(Key::F3);
    Played p;
    for (int f = 0; f < k.frames; ++f) {
        h.frames(1);
        p.states.push_back(stateOf(h.world()));
        p.mostParticles = std::max(p.mostParticles, liveParticles(h.world()));
        p.drewNothing = p.drewNothing && h.canvas().commands().empty();
    }
    p.report = fullReport(h.world());
    return p;
}

} // namespace

TEST(UnwatchedRun, PlaysFrameByFrameAsTheRunThatKeepsItsPictures) {
    const Case cases[] = {
        {"self-played", {.seed = 1, .autoplay = true}, false, 2000},
        {"left alone into a death and its screen", {.seed = 1}, false, 600},
        {"self-played under the overlay", {.seed = 5, .autoplay = true}, true, 1200},
        {"the menu", {.firstRoom = rm_menu, .seed = 7}, false, 500},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const Played seen = play(k, true), unseen = play(k, false);
        EXPECT_FALSE(seen.drewNothing);
        EXPECT_TRUE(unseen.drewNothing);
        ASSERT_EQ(seen.states.size(), unseen.states.size());
        for (size_t f = 0; f < seen.states.size(); ++f)
            ASSERT_EQ(seen.states[f], unseen.states[f]) << "frame " << f + 1;
        EXPECT_EQ(seen.report, unseen.report);
        if (k.options.autoplay) {
            EXPECT_GT(seen.mostParticles, 0u) << "no particles: their ageing went untested";
        }
    }
}

} // namespace md::test
