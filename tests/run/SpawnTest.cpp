/*
 * Covers what arrives with the chunks, pickups and enemies in their patterns, and how these behave
 * once there. The spawn tests force a sequence of chunks and let arrivals note what was created
 * along with each one. The enemy tests clear the stage by moving the run's chunks and the player
 * far away, then build their own ground from Blocks. Contacts are tested by calling touch
 * directly, without a frame in between, so the values checked are exactly those the touch left.
 */
#include "Harness.hpp"
#include "player/Player.hpp"
#include "run/Chunk.hpp"
#include "run/Enemy.hpp"
#include "run/RoomGame.hpp"
#include "run/WeedSimple.hpp"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace md {
namespace {

using test::Harness;

// Entities of a kind made since the last call, in creation order.
template <class T> struct Newcomers {
    // Ids stay in the set after their entities are gone, so nothing is reported twice and no
    // pointer is held between calls.
    std::set<EntityId> seen;
    std::vector<T*> take(World& w) {
        std::vector<T*> out;
        w.each<T>([&](T& t) {
            if (seen.insert(t.id()).second)
                out.push_back(&t);
        });
        return out;
    }
};

// Plays forced chunks and records, for each chunk made, its x and what came with it.
struct Arrival {
    int chunk;
    double chunkX;
    std::vector<double> pickupX;
    std::vector<std::string> order; // kinds in creation order
};

// Returns at most one Arrival per forced chunk and gives up after the frame limit, so callers
// check the size before indexing. The sequence must be one the run can follow: the first entry
// comes from 7 to 9, and each later one fits the exit before it.
std::vector<Arrival> arrivals(std::vector<int> forced, int frames = 2000) {
    Harness h;
    h.find<RoomGame>()->forcedChunks.assign(forced.begin(), forced.end());
    Newcomers<Chunk> chunks;
    std::set<EntityId> seen;
    std::vector<Arrival> out;
    // Marks the starting chunk as known, so that it does not appear as the first arrival.
    chunks.take(h.world());
    for (int f = 0; f < frames && out.size() < forced.size(); ++f) {
        h.frames(1);
        for (Chunk* c : chunks.take(h.world())) {
            Arrival a{c->table().number, c->x, {}, {}};
            // Whatever was created after the chunk has a higher id and is credited to it, provided
            // it exists by the end of the same frame. The ids in seen keep an entity from being
            // counted again for a later chunk, and the casts leave out layers and other entities.
            for (Entity* e : h.world().live())
                if (e->id() > c->id() && seen.insert(e->id()).second &&
                    (dynamic_cast<WeedSimple*>(e) || dynamic_cast<Enemy*>(e))) {
                    a.order.emplace_back(e->kind());
                    if (dynamic_cast<WeedSimple*>(e))
                        a.pickupX.push_back(e->x);
                }
            out.push_back(a);
        }
    }
    return out;
}

TEST(Spawn, TwoChunksOfOneNumberInARowEachBringTheirPickups) {
    // Row 3 first, then chunk_9 leads to type 1, where chunk_1 may follow itself.
    const auto a = arrivals({9, 1, 1});
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a[1].pickupX.size(), 6u);
    // If a repeated number were taken for the chunk already handled, this second one would come
    // empty.
    EXPECT_EQ(a[2].pickupX.size(), 6u);
}

TEST(Spawn, ChunkFourBringsItsPatternWithoutAFlag) {
    // Reaches chunk 4 from each of three predecessors. Since 2 and 5 cannot open a run, they are
    // led in by 9 and 8.
    for (int before : {2, 5, 8}) {
        std::vector<int> chain = before == 8   ? std::vector<int>{8, 4}
                                 : before == 5 ? std::vector<int>{8, 5, 4}
                                               : std::vector<int>{9, 2, 4};
        const auto a = arrivals(chain);
        ASSERT_EQ(a.size(), chain.size());
        EXPECT_EQ(a.back().chunk, 4);
        EXPECT_EQ(a.back().order.size(), 7u) << "after chunk_" << before;
        EXPECT_EQ(a.back().order.back(), "enemie1L");
    }
}

TEST(Spawn, FirstChunkMeasuresFromItsEdgeLaterOnesFromTwoPixelsLeft) {
    const auto a = arrivals({7, 7});
    ASSERT_EQ(a.size(), 2u);
    ASSERT_EQ(a[0].pickupX.size(), 1u);
    // The first successor stands at room width less 4 and later ones at less 2, so 108 and 106 put
    // the pickup at the same room position, width plus 104.
    EXPECT_DOUBLE_EQ(a[0].pickupX[0] - a[0].chunkX, 108);
    EXPECT_DOUBLE_EQ(a[1].pickupX[0] - a[1].chunkX, 106);
}

TEST(Spawn, PatternFiveMakesEightPickupsThenAnEnemy) {
    const auto a = arrivals({8, 5});
    ASSERT_EQ(a.size(), 2u);
    const std::vector<std::string> expected = {"weedSimple", "weedSimple", "weedSimple",
                                               "weedSimple", "weedSimple", "weedSimple",
                                               "weedSimple", "weedSimple", "enemie1R"};
    EXPECT_EQ(a[1].order, expected);
}

// Solid ground for the enemy tests: a block that scrolls like a chunk.
class Block : public Solid {
public:
    // With its origin at 0, 0 the box extends right and down from the block's position, so a block
    // created at y 100 has its surface there.
    Block(int w, int h) : m_(Mask::box(w, h, 0, 0)) {}
    std::string_view kind() const override { return "block"; }
    void create() override { setMask(&m_); }
    void step() override { x -= 2; }

private:
    // Only its address goes to setMask, so the mask has to live as long as the block.
    Mask m_;
};

struct EnemyFixture : ::testing::Test {
    Harness h;
    void SetUp() override {
        // Leave the run's own chunks out of it.
        h.world().each<Chunk>([](Chunk& c) { c.x = -10000; });
        // Out of reach, so that the player cannot touch a walker during the frames that follow.
        h.find<Player>()->x = -5000;
    }
};

TEST_F(EnemyFixture, OnFlatGroundTheyCrossTheScreenAtOneAndAHalfOrTwoAndAHalf) {
    h.world().create<Block>(100, 100, 300, 8);
    auto& r = h.world().create<Enemie1R>(250, 100);
    auto& l = h.world().create<Enemie1L>(260, 100);
    h.frames(10);
    // The ground carries walkers 2 to the left each frame and they walk 0.5 over it. Rightward
    // that leaves -1.5 a frame, 15 in ten frames; leftward it is -2.5, or 25.
    EXPECT_DOUBLE_EQ(r.x, 250 - 15);
    EXPECT_DOUBLE_EQ(l.x, 260 - 25);
}

TEST(Enemies, TheyTurnAtWallsAndLedgesWithoutSteppingIntoAWallAndKeepTheirKind) {
    // Ground from 100 to 200, a wall rising at each end of a stretch between
    // 110 and 190, or a ledge where the ground stops.
    struct Case {
        const char* name;
        bool walls;
        double startX;
        bool right;
    };
    const Case cases[] = {
        {"left into a wall", true, 125, false},
        {"right into a wall", true, 175, true},
        {"left to a ledge", false, 115, false},
        {"right to a ledge", false, 185, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so that the walls of one do not stand in the next.
        Harness fresh;
        World& w = fresh.world();
        w.each<Chunk>([](Chunk& ch) { ch.x = -10000; });
        fresh.find<Player>()->x = -5000;
        w.create<Block>(100, 100, 100, 8);
        if (c.walls) {
            w.create<Block>(100, 80, 10, 20);
            w.create<Block>(190, 80, 10, 20);
        }
        Enemy& e = c.right ? static_cast<Enemy&>(w.create<Enemie1R>(c.startX, 100))
                           : static_cast<Enemy&>(w.create<Enemie1L>(c.startX, 100));
        const std::string kind(e.kind());
        const double startDir = e.dir;
        int turned = -1;
        // Every start is 15 pixels from its wall face or ledge. At 0.5 a frame over the ground
        // that takes at most 30 frames, so 60 leave time to turn and to walk back.
        for (int f = 0; f < 60; ++f) {
            fresh.frames(1);
            // Checked each frame, since a walker that entered a wall and backed out again would
            // look fine at the end.
            ASSERT_TRUE(w.placeFree(e, e.x, e.y)) << "inside the ground at frame " << f;
            if (turned < 0 && e.dir != startDir)
                turned = f;
        }
        EXPECT_GE(turned, 0);
        EXPECT_EQ(e.kind(), kind) << "a turned walker keeps its kind";
    }
}

TEST_F(EnemyFixture, AfterTurningTheyWalkBackAlongTheGround) {
    h.world().create<Block>(100, 100, 100, 8);
    h.world().create<Block>(100, 80, 10, 20);
    auto& toWall = h.world().create<Enemie1L>(125, 100);
    // A negative dir means walking left, so the loop stops in the frame of the turn and the step
    // measured next is entirely one to the right.
    while (toWall.dir < 0)
        h.frames(1);
    const double before = toWall.x;
    h.frames(1);
    // On screen it still drifts left, but by 2 less 0.5 instead of 2 plus 0.5.
    EXPECT_DOUBLE_EQ(toWall.x - before, -1.5);
}

TEST_F(EnemyFixture, AStompAtFourLeavesAtMinusFourPointFourAndClearsInput) {
    auto& e = h.world().create<Enemie1R>(200, 100);
    Player& p = *h.find<Player>();
    const double height = h.world().services.sprites.get(e.sprite).height;
    p.x = 200;
    // Puts the player one pixel into the enemy's top; together with a downward speed, which is
    // positive, this is a stomp.
    p.y = 100 - height + 1;
    G.vSpeed = 4;
    p.motion.fastFalling = 1;
    h.press(Key::Down);
    e.touch(p);
    EXPECT_DOUBLE_EQ(G.vSpeed, -4.4);
    EXPECT_EQ(p.motion.fastFalling, 0);
    EXPECT_EQ(G.addBonusComboValue, 1);
    EXPECT_FALSE(h.input().held(Key::Down)) << "held keys count as released";
    EXPECT_TRUE(e.destroyed());
    EXPECT_EQ(G.death, 0);
}

TEST_F(EnemyFixture, ASideOrBottomTouchEndsTheRun) {
    // Neither standing level nor rising counts as a stomp, so both speeds must end the run and
    // leave the enemy in place.
    for (double vs : {0.0, -2.0}) {
        // The previous pass set this to 1, which would let the next one pass without any effect of
        // its own.
        G.death = 0;
        auto& e = h.world().create<Enemie1L>(200, 100);
        Player& p = *h.find<Player>();
        p.x = 195, p.y = 100;
        G.vSpeed = vs;
        e.touch(p);
        EXPECT_EQ(G.death, 1) << vs;
        EXPECT_FALSE(e.destroyed());
    }
}

TEST_F(EnemyFixture, APickupTouchAddsEightAndGoesInTheSameFrame) {
    auto& w = h.world().create<WeedSimple>(300, 50);
    Player& p = *h.find<Player>();
    G.confShaders = 0;
    w.touch(p);
    EXPECT_DOUBLE_EQ(G.toAddTHC, 8);
    EXPECT_TRUE(w.destroyed());
    int plays = 0;
    for (const auto& s : h.audio().log())
        plays += s.kind == SoundEvent::Kind::Play && s.name == "snd_pickup";
    EXPECT_EQ(plays, 1) << "the sound plays with effects off too";
}

TEST_F(EnemyFixture, TintFollowsTheSettingOfDynamicColours) {
    auto& a = h.world().create<Enemie1R>(300, 50);
    auto& b = h.world().create<Enemie1R>(320, 50);
    G.confDinColors = 0;
    h.frames(1);
    // Finds the draw by sprite and x. Both enemies use the same sprite, so they need the different
    // positions 300 and 320 to be told apart.
    auto tintOf = [&](const Enemy& e) {
        for (const DrawCmd& c : h.canvas().commands())
            if (c.kind == DrawCmd::Kind::Sprite && c.asset == e.sprite && c.x == e.x)
                return c.colors[0];
        return Rgb{};
    };
    // With the setting off, the tint comes from the enemy's own hue.
    EXPECT_EQ(tintOf(a), hsv(a.ranColHsv, 225, 225));
    G.confDinColors = 1;
    h.frames(1);
    // With the setting on, the tint no longer depends on the individual hue, so both enemies
    // match.
    EXPECT_EQ(tintOf(a), tintOf(b));
}

} // namespace
} // namespace md
