// The catalogue's types as the player sees them once emitted: which way they
// go, how they change and how long they stay. Tuning a number keeps these;
// dust that flies the wrong way, a burst that stops glowing or smoke that
// outstays its moment fails them.

#include "fx/ParticleCatalogue.hpp"

#include "TestSupport.hpp"
#include "platform/gfx/Canvas.hpp"
#include "platform/particles/Particles.hpp"
#include "platform/runtime/HeadlessServices.hpp"
#include "platform/runtime/World.hpp"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <string_view>

namespace md {
namespace {

constexpr double kX = 96, kY = 54; // the burst point, mid-room

// One drawn frame of a burst, in means over its particles. Offsets are from
// the burst point, y downwards as on screen; sizes in world pixels.
struct Cloud {
    int n = 0;
    double dx = 0, dy = 0, spread = 0; // spread: the mean distance
    double width = 0, height = 0;
    double alpha = 0, red = 0, blue = 0;
    std::set<int> sides; // 0 right, 1 up, 2 left, 3 down of the burst point
    bool additive = false, normal = false;
};

const ParticleType& typeNamed(std::string_view name) {
    for (const CatalogueEntry& e : kParticleCatalogue)
        if (e.name == name)
            return e.type;
    ADD_FAILURE() << "no particle type " << name;
    return kParticleCatalogue[0].type;
}

struct Catalogue : ::testing::Test {
    Fonts fonts;
    HeadlessServices sv{test::sharedSprites(), fonts};
    World w{sv.get()};

    void SetUp() override {
        w.defineRoom(0, {"rm_a", 192, 108, 192, 108, {}});
        w.startIn(0);
    }

    // 200 particles of a type at the burst point, one cloud a drawn frame until
    // the last has gone (at most 300 frames).
    std::vector<Cloud> watch(std::string_view name) {
        const double ps = createParticleSystem(w, -1000);
        burstParticles(w, ps, createParticleType(w, typeNamed(name)), kX, kY, 200);
        std::vector<Cloud> life;
        for (int f = 0; f < 300 && liveParticles(w) > 0; ++f) {
            w.frame();
            Cloud c;
            for (const DrawCmd& d : sv.canvas.commands()) {
                if (d.kind != DrawCmd::Kind::Quads)
                    continue;
                (d.blend == Blend::Additive ? c.additive : c.normal) = true;
                for (const Quad& q : sv.canvas.quads(d)) {
                    const double x = q.x - kX, y = q.y - kY;
                    ++c.n, c.dx += x, c.dy += y, c.spread += std::hypot(x, y);
                    c.width += 2 * q.halfW, c.height += 2 * q.halfH;
                    c.alpha += q.alpha, c.red += q.color.r, c.blue += q.color.b;
                    if (std::hypot(x, y) > 1)
                        c.sides.insert(std::abs(x) > std::abs(y) ? (x > 0 ? 0 : 2)
                                                                 : (y < 0 ? 1 : 3));
                }
            }
            if (c.n == 0)
                break; // the last died in this frame's step
            for (double* v :
                 {&c.dx, &c.dy, &c.spread, &c.width, &c.height, &c.alpha, &c.red, &c.blue})
                *v /= c.n;
            life.push_back(c);
        }
        EXPECT_EQ(liveParticles(w), 0u) << name << " still shows after 300 frames";
        return life;
    }
};

bool everyFrame(const std::vector<Cloud>& life, bool Cloud::*flag) {
    return std::all_of(life.begin(), life.end(), [&](const Cloud& c) { return c.*flag; });
}

double mostAlpha(const std::vector<Cloud>& life) {
    double most = 0;
    for (const Cloud& c : life)
        most = std::max(most, c.alpha);
    return most;
}

TEST_F(Catalogue, TheMenuSmokeRisesStraightUpGrowsAndGreysAndStaysInSightUntilItGoes) {
    const std::vector<Cloud> life = watch("pt_smoke");
    ASSERT_GE(life.size(), 10u);
    EXPECT_LE(life.size(), 30u) << "half a second at most";
    const Cloud &early = life[1], &late = life[9];
    EXPECT_LT(late.dy, early.dy - 2) << "rises";
    EXPECT_LT(std::abs(late.dx), std::abs(late.dy) / 4) << "straight up";
    EXPECT_GT(late.width, early.width);
    EXPECT_LT(late.red, early.red) << "greys";
    EXPECT_NEAR(late.red, late.blue, 1) << "without a tint";
    EXPECT_GT(life.back().alpha, 0.25) << "never fades out";
    EXPECT_TRUE(everyFrame(life, &Cloud::normal));
    EXPECT_FALSE(std::any_of(life.begin(), life.end(), [](const Cloud& c) { return c.additive; }));
}

// The runner stays put on screen while the course scrolls left: what goes left
// is left behind.
TEST_F(Catalogue, SlideDustFliesBackAndUpAndFallsBackWithinAThirdOfASecond) {
    const std::vector<Cloud> life = watch("pt_slide");
    ASSERT_GE(life.size(), 10u);
    EXPECT_LE(life.size(), 20u);
    EXPECT_LT(life[5].dx, -2) << "behind the runner";
    EXPECT_LT(life[5].dy, 0) << "up from the ground";
    EXPECT_GT(life[9].dy - life[5].dy, life[5].dy - life[1].dy) << "the rise slows";
    EXPECT_TRUE(everyFrame(life, &Cloud::normal));
}

TEST_F(Catalogue, GlideStreaksTrailBehindSinkingAndShrinkDrawnWideAndFlat) {
    const std::vector<Cloud> life = watch("pt_slowFall");
    ASSERT_GE(life.size(), 10u);
    EXPECT_LE(life.size(), 20u);
    EXPECT_LT(life[5].dx, -5) << "behind the runner";
    EXPECT_GT(life[5].dy, 0) << "sinking";
    EXPECT_LT(life[5].dy, -life[5].dx / 5) << "only a little";
    EXPECT_GT(life[1].width, 3 * life[1].height);
    EXPECT_LT(life[9].width, life[1].width);
    EXPECT_TRUE(everyFrame(life, &Cloud::normal));
}

TEST_F(Catalogue, PickupStompAndRecordBurstsGlowAndSpreadEveryWayWithinASecond) {
    for (const char* name : {"pt_weedUP1", "pt_killEnnemies1", "Particle9"}) {
        SCOPED_TRACE(name);
        const std::vector<Cloud> life = watch(name);
        ASSERT_GE(life.size(), 10u);
        EXPECT_LE(life.size(), 60u);
        EXPECT_EQ(life[5].sides.size(), 4u);
        EXPECT_LT(std::hypot(life[5].dx, life[5].dy), life[5].spread / 4) << "round the point";
        EXPECT_TRUE(everyFrame(life, &Cloud::additive));
    }
}

TEST_F(Catalogue, APickupsBurstFadesOutWhileAStompsFlashesUpFromNothing) {
    const std::vector<Cloud> pickup = watch("pt_weedUP1");
    ASSERT_GE(pickup.size(), 30u);
    EXPECT_GT(pickup[0].alpha, 0.9);
    EXPECT_LT(pickup[20].alpha, pickup[0].alpha);
    EXPECT_LT(pickup.back().alpha, 0.1);

    const std::vector<Cloud> stomp = watch("pt_killEnnemies1");
    ASSERT_GE(stomp.size(), 10u);
    EXPECT_LT(stomp[0].alpha, 0.1);
    EXPECT_GT(mostAlpha(stomp), 0.4);
}

// The digit keys' test types and the record shower, the others above.
TEST_F(Catalogue, EveryTypeShowsAndIsGoneWithinTwoSecondsAndTheNumberedOnesGlow) {
    for (const CatalogueEntry& e : kParticleCatalogue) {
        SCOPED_TRACE(e.name);
        const std::vector<Cloud> life = watch(e.name);
        ASSERT_FALSE(life.empty());
        EXPECT_LE(life.size(), 120u);
        EXPECT_GT(mostAlpha(life), 0.05);
        if (std::string_view(e.name).starts_with("Particle")) {
            EXPECT_TRUE(everyFrame(life, &Cloud::additive));
        }
    }
}

} // namespace
} // namespace md
