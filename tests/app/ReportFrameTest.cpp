// The golden replay's trace holds each frame's whole state: a thing moved by one
// pixel, a sound started louder or one particle more changes the frame's text
// in exactly the line and the field by which the change is named.

#include "app/ReportFrame.hpp"

#include "Harness.hpp"
#include "platform/particles/Particles.hpp"
#include "run/Chunk.hpp"
#include "run/Enemy.hpp"
#include "run/WeedSimple.hpp"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <sstream>

namespace md::test {

namespace {

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

// The words of the lines that differ: (the changed line's first words, the first
// differing word of the fresh line).
std::vector<std::string> changedWords(const std::string& a, const std::string& b) {
    const auto la = linesOf(a), lb = linesOf(b);
    std::vector<std::string> out;
    EXPECT_EQ(la.size(), lb.size()) << "a change of values adds or drops no line";
    for (size_t i = 0; i < std::min(la.size(), lb.size()); ++i) {
        if (la[i] == lb[i])
            continue;
        std::istringstream wa(la[i]), wb(lb[i]);
        std::string head, x, y;
        for (wa >> x, wb >> y; x == y && wa && wb; wa >> x, wb >> y)
            head += (head.empty() ? "" : " ") + x;
        out.push_back(head + " | " + y);
    }
    return out;
}

template <class T> T* firstOf(World& w) {
    for (Entity* e : w.live())
        if (auto* t = dynamic_cast<T*>(e))
            return t;
    return nullptr;
}

struct Plant {
    const char* what;
    // Applied to both runs; `changed` tells the second one from the first.
    std::function<void(World&, bool changed)> apply;
    const char* line;  // how the differing line starts
    const char* field; // the differing field, as the line names it
};

// A run of seed 1 has its first pickups, an enemy and two chunks by frame 200.
std::string stateAfter(const Plant& p, bool changed) {
    Harness h;
    h.frames(200);
    p.apply(h.world(), changed);
    return frameState(h.world());
}

TEST(ReportFrame, AOnePixelMoveALouderSoundOrOneParticleMoreIsNamedInItsLine) {
    auto nudge = [](auto pick) {
        return [pick](World& w, bool changed) {
            Entity* e = pick(w);
            ASSERT_NE(e, nullptr);
            e->x += changed ? 1 : 0;
        };
    };
    const Plant plants[] = {
        {"a pickup", nudge([](World& w) { return firstOf<WeedSimple>(w); }), "entity", "x="},
        {"an enemy", nudge([](World& w) { return firstOf<Enemy>(w); }), "entity", "x="},
        {"a chunk", nudge([](World& w) { return firstOf<Chunk>(w); }), "entity", "x="},
        {"a sound's gain",
         [](World& w, bool changed) {
             w.services.audio.play("snd_pickup", 10, changed ? 0.25 : 0.2, 1);
         },
         "sound \"snd_pickup\"", "gain="},
        {"the particles",
         [](World& w, bool changed) {
             firstOf<ParticleSystem>(w)->burst(ParticleType{}, 10, 10, changed ? 2 : 1);
         },
         "particles", ""},
    };
    for (const Plant& p : plants) {
        SCOPED_TRACE(p.what);
        const std::string was = stateAfter(p, false), now = stateAfter(p, true);
        const auto words = changedWords(was, now);
        ASSERT_FALSE(words.empty()) << "the change does not show";
        bool named = false;
        for (const std::string& w : words) {
            const size_t bar = w.find(" | ");
            named = named ||
                    (w.rfind(p.line, 0) == 0 && w.compare(bar + 3, strlen(p.field), p.field) == 0);
        }
        EXPECT_TRUE(named) << ::testing::PrintToString(words);
        // A moved thing changes its own line and nothing else.
        if (std::string(p.line) == "entity") {
            EXPECT_EQ(words.size(), 1u) << ::testing::PrintToString(words);
        }
    }
}

TEST(ReportFrame, TextsKeepToPrintableAsciiWhateverTheyHold) {
    const struct {
        std::string text, shown;
    } cases[] = {
        {"en", "\"en\""},
        {"Blue Moon", "\"Blue\\x20Moon\""},
        {"a\"b\\c", "\"a\\x22b\\x5cc\""},
        {"a\nb=c", "\"a\\x0ab=c\""},
        {"\xc3\xb1", "\"\\xc3\\xb1\""}, // UTF-8 as its bytes
        {"\xff\xfe", "\"\\xff\\xfe\""}, // no UTF-8 at all
        {std::string("a\0b", 3), "\"a\\x00b\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(quotedText(c.text), c.shown);
}

TEST(ReportFrame, NumbersAreTheShortestTextThatReadsBackAndEveryNanIsOne) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double v;
        const char* shown;
    } cases[] = {
        {1203, "1203"},  {-2.5, "-2.5"},
        {0.1, "0.1"},    {-0.0, "0"},
        {1e15, "1e+15"}, {nan, "nan"},
        {-nan, "nan"},   {inf, "inf"},
        {-inf, "-inf"},  {1.0 / 3, "0.3333333333333333"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stateNumber(c.v), c.shown) << c.v;
}

TEST(ReportFrame, TheFrameOpensWithItsNumberAndRoomAndNamesEveryGlobal) {
    Harness h;
    h.frames(3);
    const auto lines = linesOf(frameState(h.world()));
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "frame " + std::to_string(h.world().frameNumber()) + " rm_game");
    EXPECT_EQ(lines[1].rfind("globals OS=2 OS_Lang=\"en\" ", 0), 0u) << lines[1];
    EXPECT_EQ(lines.back().rfind("particles ", 0), 0u) << lines.back();
}

} // namespace
} // namespace md::test
