/*
 * Follows a run's particles from start to end: the system and its types are made with the room,
 * held keys and direct calls emit into it, and it all goes when the room is left. Each test builds
 * its own harness, which fills the handles in the global G; the tests use those handles to find
 * the system and the types. They then advance frames and read the outcome from live counts and
 * from the quads drawn last. The effects setting decides both whether the types exist and whether
 * anything is emitted.
 */
#include "fx/ParticleEmitters.hpp"

#include "Harness.hpp"
#include "app/Report.hpp"
#include "fx/ParticleCatalogue.hpp"
#include "platform/particles/Particles.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace md {
namespace {

constexpr int kEffectsOffClass = 5; // Windows Phone: visual effects off by default

std::vector<Key> digitKeys() {
    return {Key::Num0, Key::Num1, Key::Num2, Key::Num3, Key::Num4,
            Key::Num5, Key::Num6, Key::Num7, Key::Num8, Key::Num9};
}

// Looks the handle up in G on each call, so after a restart it finds the new system; null means
// the handle names none.
ParticleSystem* runSystem(test::Harness& h) {
    return findParticleSystem(h.world(), G.ps);
}

// Particles drawn in the last frame, with their sprite.
std::vector<std::pair<std::string, Quad>> drawnParticles(test::Harness& h) {
    std::vector<std::pair<std::string, Quad>> out;
    // Quads come out in drawing order, each with a copy of its batch's sprite name, so the list
    // stays usable after the next frame is drawn.
    for (const DrawCmd& c : h.canvas().commands())
        if (c.kind == DrawCmd::Kind::Quads)
            for (const Quad& q : h.canvas().quads(c))
                out.push_back({std::string(c.asset), q});
    return out;
}

// Compares the member pointer rather than the handle's value. pt_smoke is the one entry left out
// of the order check with effects on, yet it must still be -1 with effects off.
bool isRunHandle(const CatalogueEntry& e) {
    return e.handle != &Globals::pt_smoke;
}

TEST(RunParticles, TheRunMakesItsSystemThenItsTypesInOrderOnlyWithEffectsOn) {
    {
        // The braces end this harness before the next is built, since both runs keep their handles
        // in the same G.
        test::Harness h;
        ASSERT_NE(runSystem(h), nullptr);
        EXPECT_EQ(runSystem(h)->depth, -1000);
        // Handles must rise strictly from above -1, the value a handle holds when no type was
        // made.
        double previous = -1;
        for (const CatalogueEntry& e : kParticleCatalogue)
            if (isRunHandle(e)) {
                EXPECT_NE(findParticleType(h.world(), G.*e.handle), nullptr) << e.name;
                EXPECT_GT(G.*e.handle, previous) << e.name << " made in the listed order";
                previous = G.*e.handle;
            }
    }
    test::Harness off({.platformClass = kEffectsOffClass});
    ASSERT_EQ(G.confShaders, 0);
    EXPECT_NE(runSystem(off), nullptr) << "the system exists either way";
    EXPECT_EQ(particleTypes(off.world()).size(), 0u);
    for (const CatalogueEntry& e : kParticleCatalogue)
        EXPECT_EQ(G.*e.handle, -1) << e.name;
}

TEST(RunParticles, WithEffectsOffNothingEmitsAndNothingFails) {
    test::Harness h({.platformClass = kEffectsOffClass});
    // The keys are never released, so every digit asks for particles in each of the ten frames,
    // next to the direct calls below.
    for (Key k : digitKeys())
        h.press(k);
    h.input().pointerTo(900, 500);
    for (int f = 0; f < 10; ++f) {
        recolourWeedUp(h.world());
        for (const CatalogueEntry& e : kParticleCatalogue)
            emitParticles(h.world(), G.*e.handle, 50, 50, 3);
        h.frames(1);
    }
    EXPECT_EQ(liveParticles(h.world()), 0u);
    EXPECT_TRUE(drawnParticles(h).empty());

    // Even a type that exists emits nothing while the setting is off.
    G.pt_slide = createParticleType(h.world(), ParticleType{});
    emitParticles(h.world(), G.pt_slide, 50, 50, 3);
    EXPECT_EQ(liveParticles(h.world()), 0u);
}

TEST(RunParticles, AMissingTypeEmitsNothingWithEffectsOn) {
    test::Harness h;
    // Effects are on here, so only the handle can stop the emission: first the constant for no
    // type, then a number that no type has.
    emitParticles(h.world(), kNoParticles, 50, 50, 3);
    emitParticles(h.world(), 9999, 50, 50, 3);
    EXPECT_EQ(liveParticles(h.world()), 0u);
}

TEST(RunParticles, HoldingNineGivesTenParticle9PerFrameAtThePointer) {
    test::Harness h;
    h.input().pointerTo(1200, 300);
    h.press(Key::Num9);
    // No particle dies within five frames, so the live count goes 10, 20, 30, 40, 50. The count at
    // the pointer stays at ten because earlier particles have moved away by the time the next ten
    // appear.
    for (int f = 1; f <= 5; ++f) {
        h.frames(1);
        const double px = h.world().pointerRoomX(), py = h.world().pointerRoomY();
        int atPointer = 0;
        for (const auto& [sprite, q] : drawnParticles(h))
            if (std::abs(q.x - px) < 1e-3 && std::abs(q.y - py) < 1e-3) {
                EXPECT_EQ(sprite, "spr_pt_square");
                EXPECT_EQ(q.color, (Rgb{156, 126, 74}));
                ++atPointer;
            }
        EXPECT_EQ(atPointer, 10) << "frame " << f;
        EXPECT_EQ(liveParticles(h.world()), size_t(10 * f));
        const auto report = nlohmann::json::parse(fullReport(h.world()));
        EXPECT_EQ(report["particles"], 10 * f);
    }
}

TEST(RunParticles, EachDigitKeyEmitsItsTestType) {
    struct Case {
        Key key;
        const char* sprite;
        Rgb birthColor;
        size_t count;
    };
    const Case cases[] = {
        {Key::Num1, "spr_pt_smoke", {255, 255, 0}, 1},
        {Key::Num2, "spr_pt_flare", {255, 0, 0}, 1},
        {Key::Num3, "spr_pt_sphere", {128, 255, 255}, 1},
        {Key::Num4, "spr_pt_cloud", {255, 255, 128}, 1},
        {Key::Num5, "spr_pt_spark", {255, 0, 0}, 1},
        {Key::Num6, "spr_pt_ring", {255, 255, 128}, 1},
        {Key::Num7, "spr_pt_pixel", {255, 255, 0}, 1},
        {Key::Num8, "spr_pt_explosion", {255, 255, 255}, 1},
        {Key::Num9, "spr_pt_square", {156, 126, 74}, 10},
        {Key::Num0, "spr_pt_flare", {255, 255, 255}, 1},
    };
    test::Harness h;
    for (const Case& c : cases) {
        // Emptying the system leaves only this key's particles to be drawn; the release below
        // keeps the key from emitting during later cases.
        findParticleSystem(h.world(), G.ps)->clear();
        h.press(c.key);
        h.frames(1);
        h.release(c.key);
        const auto drawn = drawnParticles(h);
        // A wrong count ends the test here, so drawn[0] is not read from an empty list.
        ASSERT_EQ(drawn.size(), c.count) << keyName(c.key);
        EXPECT_EQ(drawn[0].first, c.sprite) << keyName(c.key);
        EXPECT_EQ(drawn[0].second.color, c.birthColor) << keyName(c.key);
    }
}

bool isWeedHue(Rgb c) {
    // The colour no longer tells which hue made it, so all 256 are tried at the fixed saturation
    // and value.
    for (int hue = 0; hue <= 255; ++hue)
        if (hsv(hue, 250, 250) == c)
            return true;
    return false;
}

TEST(RunParticles, EveryPickupRecoloursTheTypeBeforeItsBurst) {
    test::Harness h;
    World& w = h.world();
    ParticleSystem& ps = *runSystem(h);
    const Random before = w.random();

    std::vector<LifeBlend<Rgb>> gradients;
    for (int pickup = 0; pickup < 2; ++pickup) { // two pickups in consecutive frames
        recolourWeedUp(w);
        emitParticles(w, G.pt_weedUP1, 96, 80, 3);
        // Kept as a copy, because the next pickup overwrites the gradient held by the type.
        gradients.push_back(findParticleType(w, G.pt_weedUP1)->color);
        h.frames(1);
    }
    for (const LifeBlend<Rgb>& g : gradients) {
        EXPECT_EQ(g.n, 2);
        EXPECT_TRUE(isWeedHue(g.v[0]) && isWeedHue(g.v[1]));
    }
    EXPECT_NE(gradients[0].v[0], gradients[1].v[0]) << "each burst has its own colours";
    // Born young, each burst still shows the start of its own gradient.
    ASSERT_EQ(ps.count(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        const ParticleSystem::Look k = ps.look(i);
        // Particles keep the order of emission, three to a burst: indices 0 to 2 give gradient 0,
        // and 3 to 5 give gradient 1.
        const LifeBlend<Rgb>& g = gradients[i / 3];
        // Dividing by life - 1 makes the last age reach the end colour: with a life of 21, age 0
        // blends by 0, age 10 by 0.5 and age 20 by 1.
        EXPECT_EQ(k.color, mix(g.v[0], g.v[1], double(k.age) / (k.life - 1))) << i;
    }
    Random game = before;
    // Both streams draw once from what should be the same state; a number taken by the bursts
    // would set them apart.
    EXPECT_EQ(w.random().game.integer(1 << 30), game.game.integer(1 << 30))
        << "the run's own stream is untouched";
}

TEST(RunParticles, TheSystemAndTypesGoWithTheRoom) {
    struct Case {
        const char* how;
        void (*leave)(World&);
    };
    const Case cases[] = {
        {"restart", [](World& w) { w.restartRoom(); }},
        {"to the menu", [](World& w) { w.gotoRoom(rm_menu); }},
    };
    for (const Case& c : cases) {
        test::Harness h;
        h.press(Key::Num9);
        h.frames(3);
        h.release(Key::Num9);
        // Saved before leaving, because a restart writes new handles into G.
        const double oldSystem = G.ps, oldType = G.Particle9;
        ASSERT_EQ(liveParticles(h.world()), 30u);
        c.leave(h.world());
        h.frames(1);
        EXPECT_EQ(findParticleSystem(h.world(), oldSystem), nullptr) << c.how;
        EXPECT_EQ(findParticleType(h.world(), oldType), nullptr) << c.how;
        EXPECT_EQ(liveParticles(h.world()), 0u) << c.how;
        if (h.world().room() == rm_game) {
            EXPECT_NE(G.ps, oldSystem) << "a restarted run makes everything anew";
            EXPECT_NE(findParticleType(h.world(), G.Particle9), nullptr);
        }
    }
}

} // namespace
} // namespace md
