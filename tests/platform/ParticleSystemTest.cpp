/*
 * Runs particles inside a small headless world and judges them by the draw commands they leave,
 * without a renderer. The fixture queues bursts on an entity, which fires them during its step in
 * the next frame; frame() then advances the world once and flattens the recorded quads into a
 * list. Expected values are therefore indexed by frame, the first one showing particles at age 0.
 * Tests that depend on the exact moment of a burst call burstParticles directly.
 */
#include "TestSupport.hpp"
#include "platform/gfx/Canvas.hpp"
#include "platform/particles/Particles.hpp"
#include "platform/runtime/HeadlessServices.hpp"
#include "platform/runtime/World.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <set>

namespace md {
namespace {

// Pure colours, so a mix or a mistaken order shows in the channels.
constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255};

// A still particle: no speed, no growth, a fixed life.
ParticleType still(int life) {
    ParticleType t;
    t.shape = ParticleShape::Square;
    t.size = {0.5, 0.5, 0, 0};
    t.life = {life, life};
    return t;
}

// Holds its own copy of the name and the quad, so results stay valid when the next frame replaces
// the commands.
struct Drawn {
    std::string sprite;
    Blend blend;
    Quad q;
};

// Bursts in its step, where the game's emitters do.
class Emitter : public Entity {
public:
    std::string_view kind() const override { return "emitter"; }
    void step() override {
        // A queued function must not queue another: growing the list during this loop would
        // invalidate it.
        for (auto& f : pending)
            f();
        pending.clear();
    }
    std::vector<std::function<void()>> pending;
};

// The order of the members matters: the services are built from the fonts and the world from the
// services, and they are destroyed in reverse.
struct ParticleWorld : ::testing::Test {
    Fonts fonts;
    HeadlessServices sv{test::sharedSprites(), fonts};
    World w{sv.get()};
    double ps = kNoParticles;
    Emitter* emitter = nullptr;

    // Both rooms are defined before the world starts; the emitter and the particle system are then
    // created in room 0.
    void SetUp() override {
        w.defineRoom(0, {"rm_a", 192, 108, 192, 108, {}});
        w.defineRoom(1, {"rm_b", 192, 108, 192, 108, {}});
        w.startIn(0);
        emitter = &w.create<Emitter>(0, 0);
        ps = createParticleSystem(w, -1000);
    }
    // Needs a living system: it dereferences the lookup, which gives null once the system is
    // destroyed.
    ParticleSystem& system() { return *findParticleSystem(w, ps); }
    double type(const ParticleType& t) { return createParticleType(w, t); }
    // In the next frame's step.
    void burst(double t, double x, double y, int n) {
        // The arguments are copied but ps is read through this when the function runs, so a system
        // destroyed in between is met as a stale handle.
        emitter->pending.push_back([=, this] { burstParticles(w, ps, t, x, y, n); });
    }

    // Runs a frame and returns every particle it drew, in drawing order.
    std::vector<Drawn> frame() {
        w.frame();
        std::vector<Drawn> out;
        for (const DrawCmd& c : sv.canvas.commands())
            if (c.kind == DrawCmd::Kind::Quads)
                for (const Quad& q : sv.canvas.quads(c))
                    out.push_back({std::string(c.asset), c.blend, q});
        return out;
    }
};

TEST_F(ParticleWorld, ColourAndAlphaRunThroughTheirValuesOverTheLife) {
    struct Case {
        LifeBlend<Rgb> color;
        LifeBlend<double> alpha;
        Rgb start, middle, end;
        double a0, a1, a2;
    };
    const Case cases[] = {
        {{kRed}, {0.5}, kRed, kRed, kRed, 0.5, 0.5, 0.5},
        {{kRed, kBlue}, {1, 0}, kRed, mix(kRed, kBlue, 0.5), kBlue, 1, 0.5, 0},
        {{kRed, kGreen, kBlue}, {0, 0.6, 0.2}, kRed, kGreen, kBlue, 0, 0.6, 0.2},
    };
    for (const Case& c : cases) {
        // With 21 frames the last age is 20, so age 10 is exactly halfway: two values give their
        // even mix there, and three give the second one unmixed.
        ParticleType t = still(21);
        t.color = c.color;
        t.alpha = c.alpha;
        burst(type(t), 50, 50, 1);
        // Drawn at ages 0 to 20: the middle is age 10, the end age 20.
        std::vector<Drawn> d = frame();
        ASSERT_EQ(d.size(), 1u);
        EXPECT_EQ(d[0].q.color, c.start);
        EXPECT_NEAR(d[0].q.alpha, c.a0, 1e-6);
        for (int i = 0; i < 10; ++i)
            d = frame();
        EXPECT_EQ(d[0].q.color, c.middle);
        EXPECT_NEAR(d[0].q.alpha, c.a1, 1e-6);
        for (int i = 0; i < 10; ++i)
            d = frame();
        ASSERT_EQ(d.size(), 1u) << "alive in its last frame";
        EXPECT_EQ(d[0].q.color, c.end);
        EXPECT_NEAR(d[0].q.alpha, c.a2, 1e-6);
        EXPECT_TRUE(frame().empty()) << "gone after 21 frames";
    }
}

TEST_F(ParticleWorld, LivesAreWholeFramesFromMinToMax) {
    ParticleType t = still(1);
    t.life = {5, 9};
    burst(type(t), 0, 0, 400);
    std::set<size_t> deaths;
    size_t alive = 400;
    // A drop in the count at frame n means that some particles were last drawn in frame n - 1.
    // With a life of 5 the drop comes at frame 6, which records 5. Frame 10 is needed to see those
    // living 9 frames go.
    for (int drawn = 1; drawn <= 10; ++drawn) {
        const size_t now = frame().size();
        if (now < alive)
            deaths.insert(static_cast<size_t>(drawn - 1));
        alive = now;
    }
    // Drawn 5 to 9 times, every length seen, none outside.
    EXPECT_EQ(deaths, (std::set<size_t>{5, 6, 7, 8, 9}));
    EXPECT_EQ(alive, 0u);
}

TEST_F(ParticleWorld, MotionFollowsSpeedDirectionIncrementsAndGravity) {
    struct Case {
        const char* what;
        ParticleRamp speed, direction;
        ParticleGravity gravity;
        std::vector<std::pair<double, double>> path; // positions drawn, from (0, 0)
    };
    // A step moves first and applies increments afterwards. Slowing by 0.4 from speed 1 gives
    // moves of 1, 0.6 and 0.2 and then 0, not -0.2, hence 1, 1.6, 1.8, 1.8. Gravity likewise takes
    // a frame to show: moves of 0, 0.5 and 1 lead to 0, 0.5 and 1.5. Angles turn counter-clockwise
    // while y grows downwards, so 90 lowers y.
    const Case cases[] = {
        {"right", {2, 2, 0, 0}, {0, 0, 0, 0}, {}, {{0, 0}, {2, 0}, {4, 0}}},
        {"up is 90", {1, 1, 0, 0}, {90, 90, 0, 0}, {}, {{0, 0}, {0, -1}, {0, -2}}},
        {"down is 270", {1, 1, 0, 0}, {270, 270, 0, 0}, {}, {{0, 0}, {0, 1}, {0, 2}}},
        {"slows and stops, never turns back",
         {1, 1, -0.4, 0},
         {0, 0, 0, 0},
         {},
         {{0, 0}, {1, 0}, {1.6, 0}, {1.8, 0}, {1.8, 0}}},
        {"turns by its increment", {1, 1, 0, 0}, {0, 0, 90, 0}, {}, {{0, 0}, {1, 0}, {1, -1}}},
        {"falls by gravity",
         {0, 0, 0, 0},
         {0, 0, 0, 0},
         {0.5, 270},
         {{0, 0}, {0, 0}, {0, 0.5}, {0, 1.5}}},
    };
    for (const Case& c : cases) {
        ParticleType t = still(50);
        t.speed = c.speed;
        t.direction = c.direction;
        t.gravity = c.gravity;
        burst(type(t), 0, 0, 1);
        for (const auto& [x, y] : c.path) {
            const std::vector<Drawn> d = frame();
            ASSERT_EQ(d.size(), 1u);
            EXPECT_NEAR(d[0].q.x, x, 1e-4) << c.what;
            EXPECT_NEAR(d[0].q.y, y, 1e-4) << c.what;
        }
        // The particle would live 50 frames and still be drawn in the next case, breaking its
        // count of one.
        system().clear();
    }
}

TEST_F(ParticleWorld, SizeScaleAndAngleShapeTheQuad) {
    ParticleType t = still(10);
    t.shape = ParticleShape::Sphere;
    t.size = {0.5, 0.5, -0.2, 0};
    t.scale = {2, 0.5};
    t.orientation = {30, 30, 10, 0};
    burst(type(t), 0, 0, 1);
    // The same variable is changed for a second type, which keeps the scale and orientation set
    // above. The first type is already registered and stays a sphere.
    t.shape = ParticleShape::Pixel;
    t.size = {3, 3, 0, 0};
    t.direction = {90, 90, 0, 0};
    t.followsMotion = true;
    burst(type(t), 0, 0, 1);

    std::vector<Drawn> d = frame();
    ASSERT_EQ(d.size(), 2u);
    // A factor of 1 is 64 world pixels for the images, one for the pixel.
    EXPECT_EQ(d[0].sprite, "spr_pt_sphere");
    // Factor 0.5 makes 32 pixels, scaled by 2 to 64 wide and by 0.5 to 16 high; a quad takes half
    // of each, 32 and 8.
    EXPECT_FLOAT_EQ(d[0].q.halfW, 0.5f * 64 * 2 / 2);
    EXPECT_FLOAT_EQ(d[0].q.halfH, 0.5f * 64 * 0.5f / 2);
    EXPECT_FLOAT_EQ(d[0].q.rotation, 30);
    EXPECT_EQ(d[1].sprite, "spr_pt_pixel");
    // 3 pixels scaled by 2 are 6 wide, half of which is 3.
    EXPECT_FLOAT_EQ(d[1].q.halfW, 3);
    EXPECT_FLOAT_EQ(d[1].q.rotation, 30 + 90) << "follows its motion";

    d = frame();
    // The size shrinks by 0.2 a frame: 0.5, 0.3, 0.1, and then 0 where plain subtraction would
    // give -0.1. At 0.3 the half width is 0.3 * 64 * 2 / 2.
    EXPECT_NEAR(d[0].q.halfW, 0.3 * 64, 1e-4);
    EXPECT_FLOAT_EQ(d[0].q.rotation, 40);
    d = frame();
    d = frame();
    EXPECT_FLOAT_EQ(d[0].q.halfW, 0) << "a shrinking particle stops at nothing";
}

TEST_F(ParticleWorld, WiggleSwaysWithinItsAmplitudeWithoutDrift) {
    ParticleType t = still(200);
    t.size = {0.5, 0.5, 0, 0.1};
    burst(type(t), 0, 0, 20);
    // Both start outside the range sizes can take, so the first sample replaces them.
    double lo = 1, hi = 0, sum = 0;
    int n = 0;
    // Whole periods let the sway cancel out of the average; a part of one would shift it. The life
    // of 200 keeps all 20 particles present throughout.
    for (int f = 0; f < 120; ++f) // ten sway periods
        for (const Drawn& d : frame()) {
            const double size = d.q.halfW * 2 / 64;
            lo = std::min(lo, size), hi = std::max(hi, size);
            sum += size, ++n;
        }
    EXPECT_GE(lo, 0.4 - 1e-6);
    EXPECT_LE(hi, 0.6 + 1e-6);
    EXPECT_GT(hi - lo, 0.15) << "it does sway";
    EXPECT_NEAR(sum / n, 0.5, 0.005);
}

TEST_F(ParticleWorld, BurstsDrawOnTheVisualStreamOnly) {
    ParticleType t = still(10);
    t.size = {0.1, 0.9, 0, 0};
    t.direction = {0, 359, 0, 0};
    t.life = {5, 10};
    const double h = type(t);
    // A copy taken just before the burst, which is called directly so that nothing else draws in
    // between. Equal next numbers show that the game stream was not touched, so effects can't
    // alter the course of play. The wide range makes a chance match on the visual stream very
    // unlikely.
    Random before = w.random();
    burstParticles(w, ps, h, 0, 0, 50);
    EXPECT_EQ(w.random().game.integer(1 << 30), before.game.integer(1 << 30));
    EXPECT_NE(w.random().visual.integer(1 << 30), before.visual.integer(1 << 30));
}

TEST_F(ParticleWorld, ParticlesKeepTheTypeTheyWereBornWith) {
    ParticleType t = still(10);
    t.color = {kRed};
    const double h = type(t);
    // Called directly, because queued bursts would both run after the colour change and come out
    // blue.
    burstParticles(w, ps, h, 0, 0, 1);
    findParticleType(w, h)->color = {kBlue};
    burstParticles(w, ps, h, 0, 0, 1);
    const std::vector<Drawn> d = frame();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].q.color, kRed) << "older first";
    EXPECT_EQ(d[1].q.color, kBlue);
}

TEST_F(ParticleWorld, OneCommandPerRunOfSpriteAndBlendAndTheBlendIsRestored) {
    ParticleType normal = still(10);
    ParticleType additive = still(10);
    additive.blend = Blend::Additive;
    // Two types, yet three commands: the single normal particle is the youngest and must be drawn
    // above the additive ones, so it can't join the first run.
    burst(type(normal), 0, 0, 300);
    burst(type(additive), 0, 0, 200);
    burst(type(normal), 0, 0, 1);
    frame();
    std::vector<std::pair<Blend, size_t>> runs;
    for (const DrawCmd& c : sv.canvas.commands())
        if (c.kind == DrawCmd::Kind::Quads)
            runs.push_back({c.blend, c.count});
    EXPECT_EQ(runs, (std::vector<std::pair<Blend, size_t>>{
                        {Blend::Normal, 300}, {Blend::Additive, 200}, {Blend::Normal, 1}}));
    EXPECT_EQ(sv.canvas.blend(), Blend::Normal);
}

TEST_F(ParticleWorld, StaleHandlesEmitNothingAndAreNeverReused) {
    const double h = type(still(10));
    destroyParticleType(w, h);
    // Created right after the removal, when a freed slot would be the likeliest to be handed out
    // again.
    const double h2 = type(still(10));
    EXPECT_NE(h2, h);
    // A destroyed type, the null handle, a fraction that can't be an index and a number far out of
    // range must all be ignored without an error.
    for (double bad : {h, kNoParticles, 0.5, 1e12})
        burst(bad, 0, 0, 5);
    burstParticles(w, kNoParticles, h2, 0, 0, 5);
    EXPECT_TRUE(frame().empty());

    // Queued while the system exists but run after it is destroyed, so the emission itself has to
    // cope with the missing system.
    burst(h2, 0, 0, 5);
    destroyParticleSystem(w, ps);
    EXPECT_TRUE(frame().empty()) << "a destroyed system draws nothing";
    EXPECT_EQ(findParticleSystem(w, ps), nullptr);
    burst(h2, 0, 0, 5); // into a system that is gone
    EXPECT_EQ(liveParticles(w), 0u);
}

TEST_F(ParticleWorld, SystemsAndTypesGoWithTheirRoom) {
    // A life of 100 frames makes sure that the particles vanish with the room and not of age.
    const double h = type(still(100));
    burst(h, 0, 0, 40);
    frame();
    EXPECT_EQ(liveParticles(w), 40u);
    w.gotoRoom(1);
    frame();
    EXPECT_EQ(findParticleSystem(w, ps), nullptr);
    EXPECT_EQ(findParticleType(w, h), nullptr);
    EXPECT_EQ(particleTypes(w).size(), 0u);
    EXPECT_EQ(liveParticles(w), 0u);
}

} // namespace
} // namespace md
