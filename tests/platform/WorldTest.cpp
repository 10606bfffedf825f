/*
 * Runs a World without a window through small two-room scenarios and compares what its entities
 * were told with what is expected. Probe entities append "name:event" to one journal shared by the
 * whole file, so a test clears it after its setup, runs frame() and reads the order of calls from
 * it. Probes also carry optional callbacks, through which a test destroys, creates, sets timers or
 * changes rooms from inside a handler. Ground is the solid used for the collision and kind
 * queries. Every test calls startIn(0) before it creates entities, so ctlA is the oldest one in
 * the room.
 */
#include "platform/runtime/World.hpp"

#include "TestSupport.hpp"
#include "platform/gfx/Canvas.hpp"
#include "platform/runtime/HeadlessServices.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace md {
namespace {

// Global, so it carries over from test to test unless cleared. SetUp does that, and many tests
// clear it again after their setup to drop the create entries.
std::vector<std::string> journal;

// A kind that writes every handler call into the journal.
class Probe : public Entity {
public:
    // depth belongs to the base class, so it is assigned in the body and cannot stand in the
    // initializer list.
    explicit Probe(std::string n, int d = 0) : name(std::move(n)) { depth = d; }
    std::string_view kind() const override { return "probe"; }
    void create() override { log("create"), created = true; }
    void beginStep() override { log("begin"); }
    // Here and in step and touch the entry is written before the callback runs, so whatever the
    // callback causes comes later in the journal.
    void timer(int n) override {
        log("timer" + std::to_string(n));
        if (onTimer)
            onTimer(*this, n);
    }
    void step() override {
        log("step");
        if (onStep)
            onStep(*this);
    }
    void endStep() override { log("end"); }
    void draw(Canvas&) override { log("draw"); }
    void drawGui(Canvas&) override { log("gui"); }
    void roomEnd() override { log("roomEnd"); }
    // Touching is one-sided: only a Probe with touches set asks for it, and it declines itself.
    bool wantsTouch(const Entity& o) const override { return touches && &o != this; }
    void touch(Entity& o) override {
        log("touch");
        // Only a Probe has a name to record; any other kind leaves just the journal entry.
        if (auto* p = dynamic_cast<Probe*>(&o))
            touched.push_back(p->name);
        // Called after the name is recorded, so an entity destroyed by the callback still counts
        // as met.
        if (onTouch)
            onTouch(*this, o);
    }

    void log(const std::string& what) { journal.push_back(name + ":" + what); }

    std::string name;
    bool created = false;
    bool touches = false;
    // An empty callback means the handler only logs.
    std::function<void(Probe&)> onStep;
    std::function<void(Probe&, Entity&)> onTouch;
    std::function<void(Probe&, int)> onTimer;
    std::vector<std::string> touched;
};

// A solid whose shape the test chooses. It keeps only the pointer, so the mask must outlive the
// entity; the tests pass static ones.
class Ground : public Solid {
public:
    explicit Ground(const Mask* m) : m_(m) {}
    std::string_view kind() const override { return "ground"; }
    void create() override { setMask(m_); }

private:
    const Mask* m_;
};

struct WorldFixture : ::testing::Test {
    // The order of these three matters: sv is built from fonts and world from sv, and they are
    // destroyed in reverse.
    Fonts fonts;
    HeadlessServices sv{test::sharedSprites(), fonts};
    World world{sv.get()};
    void SetUp() override {
        journal.clear();
        // The lambda fills the room when it is entered, so a live ctlA shows that room 0 was built
        // and ctlB that room 1 was.
        world.defineRoom(
            0, {"a", 100, 100, 100, 100, [](World& w) { w.create<Probe>(0, 0, "ctlA"); }});
        world.defineRoom(
            1, {"b", 100, 100, 100, 100, [](World& w) { w.create<Probe>(0, 0, "ctlB"); }});
    }
    void frame() {
        sv.input.beginFrame();
        world.frame();
    }
};

TEST_F(WorldFixture, AFrameRunsItsPhasesInOrderAndDrawsByDepth) {
    world.startIn(0);
    // Depths 10 and -5 lie on either side of ctlA's 0, so creation order and draw order differ.
    auto& deep = world.create<Probe>(0, 0, "deep", 10);
    deep.setTimer(0, 1);
    world.create<Probe>(0, 0, "front", -5);
    journal.clear();
    frame();
    // begin, step and end go by creation order. Both draw phases go from the greatest depth to the
    // least: 10, 0, -5. The timer, set to 1, fires in this first frame, between begin and step.
    const std::vector<std::string> expected = {
        "ctlA:begin", "deep:begin", "front:begin", "deep:timer0", "ctlA:step", "deep:step",
        "front:step", "ctlA:end",   "deep:end",    "front:end",   "deep:draw", "ctlA:draw",
        "front:draw", "deep:gui",   "ctlA:gui",    "front:gui",
    };
    EXPECT_EQ(journal, expected);
}

// The draw order follows depths changed between frames, newcomers and
// departures; equal depths draw in creation order whatever happened before.
TEST_F(WorldFixture, DrawOrderFollowsDepthChangesWithCreationOrderWithinADepth) {
    world.startIn(0); // ctlA, depth 0
    auto& p = world.create<Probe>(0, 0, "p", 5);
    auto& q = world.create<Probe>(0, 0, "q", 5);
    auto& r = world.create<Probe>(0, 0, "r", 7);
    // Each call runs one more frame and returns the names in the order they were drawn.
    auto draws = [&] {
        journal.clear();
        frame();
        std::string out;
        // ":draw" is five characters, so cutting five off "r:draw" leaves "r".
        for (const std::string& j : journal)
            if (j.ends_with(":draw"))
                out += j.substr(0, j.size() - 5) + " ";
        return out;
    };
    EXPECT_EQ(draws(), "r p q ctlA ");
    EXPECT_EQ(draws(), "r p q ctlA ") << "the same again";
    r.depth = 5;
    EXPECT_EQ(draws(), "p q r ctlA ") << "r joins the fives after the older ones";
    p.depth = -1;
    EXPECT_EQ(draws(), "q r ctlA p ");
    // p comes back to depth 5 after r got there, yet draws before it: age decides, not the order
    // of the changes.
    p.depth = 5, q.depth = 0;
    EXPECT_EQ(draws(), "p r ctlA q ") << "q ties with ctlA, which is older";
    world.create<Probe>(0, 0, "s", 5);
    EXPECT_EQ(draws(), "p r s ctlA q ");
    // The step comes before the draws, so r is already missing from this frame's list. The second
    // call shows that the sweep leaves the order of the others alone.
    r.onStep = [](Probe& self) { self.destroy(); };
    EXPECT_EQ(draws(), "p s ctlA q ") << "destroyed during the step";
    EXPECT_EQ(draws(), "p s ctlA q ");
}

TEST_F(WorldFixture, CreationRunsAtOnceAndNewcomersJoinFromTheNextPhase) {
    world.startIn(0);
    auto& maker = world.create<Probe>(0, 0, "maker");
    Probe* made = nullptr;
    // The guard keeps it to one child however many steps are run.
    maker.onStep = [&](Probe& self) {
        if (made)
            return;
        made = &self.world().create<Probe>(5, 6, "child");
        // The creator sees what the creation handler set, before its next statement.
        EXPECT_TRUE(made->created);
    };
    journal.clear();
    frame();
    auto has = [](const std::string& s) {
        return std::find(journal.begin(), journal.end(), s) != journal.end();
    };
    // Made in the middle of the step phase, the child misses that phase but takes part in the end
    // phase of the same frame.
    EXPECT_TRUE(has("child:create"));
    EXPECT_FALSE(has("child:step"));
    EXPECT_TRUE(has("child:end"));
    // The first two arguments of create are the position; the rest go to the entity's constructor.
    EXPECT_DOUBLE_EQ(made->x, 5);
}

TEST_F(WorldFixture, DestroyedEntitiesTakeNoLaterPhase) {
    world.startIn(0);
    auto& victim = world.create<Probe>(0, 0, "victim");
    victim.onStep = [](Probe& self) {
        self.destroy();
        self.log("after-destroy"); // the handler runs on to its end
    };
    journal.clear();
    frame();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "victim:after-destroy"), journal.end());
    EXPECT_EQ(std::find(journal.begin(), journal.end(), "victim:end"), journal.end());
    // The checks go through the world and the journal, not through victim, since the frame may
    // have swept it. Only ctlA is left.
    EXPECT_EQ(world.find<Probe>()->name, "ctlA");
    EXPECT_EQ(world.liveCount(), 1u);
}

TEST_F(WorldFixture, RoomChangeWaitsForTheDrawsAndKeepsLastingEntities) {
    world.startIn(0);
    world.createLasting<Probe>(0, 0, "keeper");
    // find returns the oldest live Probe, here ctlA, which the room's builder made before keeper.
    // The change is asked for in the step, yet the frame must still run through its draws.
    world.find<Probe>()->onStep = [](Probe& self) { self.world().gotoRoom(1); };
    journal.clear();
    frame();
    // The old controller drew this frame, heard the room end, and is gone.
    auto pos = [&](const std::string& s) {
        // An absent entry gives the journal's size, which is beyond every real position. The list
        // of live names below shows that ctlB was really made.
        return std::find(journal.begin(), journal.end(), s) - journal.begin();
    };
    EXPECT_LT(pos("ctlA:gui"), pos("ctlA:roomEnd"));
    EXPECT_LT(pos("ctlA:roomEnd"), pos("ctlB:create"));
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "keeper:roomEnd"), 0);
    EXPECT_EQ(world.roomName(), "b");
    std::vector<std::string> names;
    // Everything in this test is a Probe, so the static_cast holds. keeper comes first because it
    // is older than ctlB.
    for (Entity* e : world.live())
        names.push_back(static_cast<Probe*>(e)->name);
    EXPECT_EQ(names, (std::vector<std::string>{"keeper", "ctlB"}));
}

TEST_F(WorldFixture, RestartRebuildsTheRoomAndResetsItsFrameRate) {
    world.startIn(0);
    world.setRoomSpeed(20);
    // The checks come after a frame, by whose end the restart must be done. A count of one means
    // that the old ctlA went and a new one came; 60 replaces the 20 set above.
    world.restartRoom();
    frame();
    EXPECT_EQ(world.roomName(), "a");
    EXPECT_DOUBLE_EQ(world.roomSpeed(), 60);
    EXPECT_EQ(world.count<Probe>(), 1u);
}

TEST_F(WorldFixture, RoomSpeedStaysWithinOneTo150) {
    world.startIn(0);
    // Each pair is the rate asked for and the rate kept: 0 is raised to 1, 200 is cut to 150 and
    // 37 passes unchanged. The first element spells out std::pair so that the type of the list can
    // be deduced.
    for (auto [asked, got] : {std::pair{0.0, 1.0}, {200.0, 150.0}, {37.0, 37.0}}) {
        world.setRoomSpeed(asked);
        EXPECT_DOUBLE_EQ(world.roomSpeed(), got);
    }
}

TEST_F(WorldFixture, TimerFiresOnceInTheFrameItReachesZero) {
    world.startIn(0);
    auto& t = world.create<Probe>(0, 0, "t");
    // Timer number 3, set to two frames: the first frame takes it from 2 to 1, the second to 0,
    // where it fires. The third frame shows that it does not repeat.
    t.setTimer(3, 2);
    journal.clear();
    frame();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "t:timer3"), 0);
    frame();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "t:timer3"), 1);
    frame();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "t:timer3"), 1);
}

// Timers set again from their own handler, set after every timer had run
// out, or set by another entity's step all fire on their frame.
TEST_F(WorldFixture, TimersSetAgainOrLateFireOnTheirFrame) {
    world.startIn(0);
    auto& t = world.create<Probe>(0, 0, "t");
    auto& other = world.create<Probe>(0, 0, "other");
    int rearms = 0;
    t.onTimer = [&](Probe& self, int n) {
        // n is tested first, so timer 5 leaves rearms alone. Firing in frames 1 and 3 brings
        // rearms to 1 and 2 and sets the timer two frames on; in frame 5 it reaches 3 and nothing
        // is set.
        if (n == 0 && ++rearms < 3)
            self.setTimer(0, 2); // every other frame, three times in all
    };
    t.setTimer(0, 1);
    std::vector<int> fired; // frame numbers of t's timer 0, then of timer 5
    std::vector<int> late;
    for (int f = 1; f <= 12; ++f) {
        // Timer 0 ran out in frame 5, so nothing is counting by now. Steps come after timers, so
        // the 2 set during frame 8 becomes 1 in frame 9 and 0 in frame 10.
        if (f == 8)
            other.onStep = [&](Probe&) { t.setTimer(5, 2); }; // from its step on, each frame
        // Left in place, the callback would set the timer back to 2 in every step and it would
        // never run out.
        if (f == 9)
            other.onStep = nullptr;
        journal.clear();
        frame();
        for (const std::string& j : journal) {
            if (j == "t:timer0")
                fired.push_back(f);
            if (j == "t:timer5")
                late.push_back(f);
        }
    }
    EXPECT_EQ(fired, (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(late, (std::vector<int>{10}));
}

TEST_F(WorldFixture, TouchRunsOncePerFrameForEachOverlappingPair) {
    world.startIn(0);
    // Static, because the entities keep a pointer to it and the fixture destroys them only after
    // the test body has returned.
    static const Mask box = Mask::box(4, 4, 2, 4);
    auto& a = world.create<Probe>(10, 10, "a");
    auto& b = world.create<Probe>(12, 10, "b");
    auto& far = world.create<Probe>(50, 50, "far");
    // Only a asks for touches, so the pair a and b is reported once, from a's side, and b hears
    // nothing.
    a.touches = true;
    a.setMask(&box), b.setMask(&box), far.setMask(&box);
    journal.clear();
    frame();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:touch"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "b:touch"), 0);
}

// Shapeless entities between the shapes change nothing: each toucher meets the
// others in creation order, and one destroyed by a touch is met no more.
TEST_F(WorldFixture, TouchesGoInCreationOrderAndStopAtADestroyedEntity) {
    world.startIn(0);
    static const Mask box = Mask::box(4, 4, 0, 0);
    // The 4 x 4 boxes start at most one pixel apart from one to the next. Even a, over columns 10
    // to 13, shares column 13 and rows 12 and 13 with d, so every pair of the four overlaps.
    auto& a = world.create<Probe>(10, 10, "a");
    world.create<Probe>(10, 10, "shapeless");
    auto& b = world.create<Probe>(11, 10, "b");
    auto& c = world.create<Probe>(12, 11, "c");
    auto& d = world.create<Probe>(13, 12, "d");
    for (Probe* p : {&a, &b, &c, &d})
        p->setMask(&box);
    // One toucher is older than b and one is younger, so b's destruction falls between what the
    // two see.
    a.touches = c.touches = true;
    // c destroys b when they meet; a met b before that, later ones do not.
    c.onTouch = [](Probe&, Entity& o) {
        if (static_cast<Probe&>(o).name == "b")
            o.destroy();
    };
    frame();
    EXPECT_EQ(a.touched, (std::vector<std::string>{"b", "c", "d"}));
    EXPECT_EQ(c.touched, (std::vector<std::string>{"a", "b", "d"}));
    frame();
    EXPECT_EQ(world.find<Probe>()->name, "ctlA");
    // Left are ctlA, a, shapeless, c and d.
    EXPECT_EQ(world.count<Probe>(), 5u) << "b was swept";
    // touched grows from frame to frame: the first three names are from the first frame, the last
    // two from the second, where b is missing.
    EXPECT_EQ(c.touched, (std::vector<std::string>{"a", "b", "d", "a", "d"}));
}

// get and is answer by id and kind, derived kinds included, and forget an
// entity once it is destroyed.
TEST_F(WorldFixture, GetAndIsAnswerByIdAndKind) {
    static const Mask block = Mask::box(4, 4, 0, 0);
    world.startIn(0);
    auto& g = world.create<Ground>(0, 0, &block);
    auto& p = world.create<Probe>(0, 0, "p");
    auto& later = world.create<Probe>(0, 0, "later");
    struct Case {
        const char* what;
        bool got, expected;
    };
    // The answers are worked out here, while p is still alive; the loop below only compares them.
    const Case cases[] = {
        {"ground as Ground", world.get<Ground>(g.id()) == &g, true},
        {"ground as Solid", world.get<Solid>(g.id()) == &g, true},
        {"ground as Probe", world.get<Probe>(g.id()) != nullptr, false},
        {"probe as Probe", world.get<Probe>(p.id()) == &p, true},
        {"probe as Solid", world.get<Solid>(p.id()) != nullptr, false},
        {"an id never given", world.get<Probe>(later.id() + 1) != nullptr, false},
        {"is ground Solid", world.is<Solid>(g), true},
        {"is ground Probe", world.is<Probe>(g), false},
        {"is probe Probe", world.is<Probe>(p), true},
        {"is probe Ground", world.is<Ground>(p), false},
        {"byId of the probe", world.byId(p.id()) == &p, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.what;
    p.destroy();
    EXPECT_EQ(world.get<Probe>(p.id()), nullptr) << "destroyed, not yet swept";
    EXPECT_EQ(world.byId(p.id()), nullptr);
    // Copied before the frame, because p must not be read once it has been swept.
    const EntityId gone = p.id();
    frame();
    EXPECT_EQ(world.get<Probe>(gone), nullptr);
    // Sweeping an older entity must not disturb the lookup of a younger one.
    EXPECT_EQ(world.get<Probe>(later.id()), &later);
    EXPECT_EQ(world.byId(later.id()), &later);
}

TEST_F(WorldFixture, SolidGroundQueries) {
    world.startIn(0);
    // A 10 x 10 block with its top-left corner at (20, 50).
    static const Mask block = Mask::box(10, 10, 0, 0);
    world.create<Ground>(20, 50, &block);
    static const Mask feet = Mask::box(2, 2, 1, 2); // origin at the bottom centre
    auto& p = world.create<Probe>(0, 0, "p");
    p.setMask(&feet);
    struct Case {
        double x, y;
        bool free;
    };
    // The feet cover two columns from x - 1 and the two rows above y. At y 50 they take rows 48
    // and 49, clear of the block; at 51 they reach row 50. Sideways, x 19 gives columns 18 and 19,
    // and 20 gives 19 and 20. 30.99 still counts as starting in column 29, the block's last, while
    // 31 starts in column 30.
    for (const Case& c :
         {Case{25, 50, true}, Case{25, 51, false}, Case{18.9, 55, true}, Case{19.0, 55, true},
          Case{20.0, 55, false}, Case{30.99, 55, false}, Case{31.0, 55, true}}) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(world.placeFree(p, c.x, c.y), c.free);
    }
    // The left and top edges belong to the block, the right and bottom ones do not: x runs from 20
    // up to but not including 30.
    EXPECT_TRUE(world.pointInSolid(20, 50));
    EXPECT_TRUE(world.pointInSolid(29.9, 59.9));
    EXPECT_FALSE(world.pointInSolid(30, 55));
    EXPECT_FALSE(world.pointInSolid(19.99, 55));
    // Going down at x 25, the segment must reach row 50 to cross, so 50.5 does and 49.5 does not.
    // At x 35 it passes to the right of the block.
    EXPECT_TRUE(world.segmentCrosses<Ground>(25, 0, 25, 50.5));
    EXPECT_FALSE(world.segmentCrosses<Ground>(25, 0, 25, 49.5));
    EXPECT_FALSE(world.segmentCrosses<Ground>(35, 0, 35, 108));
}

// The runner's probes ask the point test; it must answer as a one-pixel mask
// placed there would, at fractional and negative places too.
TEST_F(WorldFixture, APointTestAgreesWithAOnePixelMask) {
    world.startIn(0);
    // A 6 x 5 frame one pixel thick, its inner 4 x 3 pixels cleared. With the hole, a test of the
    // bounding box alone would give wrong answers.
    static const Mask ring = [] {
        Mask m = Mask::box(6, 5, 2, 1);
        for (int j = 1; j < 4; ++j)
            for (int i = 1; i < 5; ++i)
                m.set(i, j, false);
        m.computeBox();
        return m;
    }();
    world.create<Ground>(20.5, 50.25, &ring);
    world.create<Ground>(-3.5, -2.75, &ring);
    // Counts both answers, so that the agreement cannot come from a scan that met only solid or
    // only empty places.
    int solid = 0, clear = 0;
    // Quarter steps are exact in binary, so the scan lands right on edges such as 18.5 and 49.25,
    // the left and top of the first ring (20.5 - 2 and 50.25 - 1).
    for (double x = -9; x <= 30; x += 0.25)
        for (double y = -8; y <= 58; y += 0.25) {
            const bool inSolid = world.pointInSolid(x, y);
            ASSERT_EQ(inSolid, !world.maskFree(Mask::point(), x, y)) << x << "," << y;
            ++(inSolid ? solid : clear);
        }
    EXPECT_GT(solid, 0);
    EXPECT_GT(clear, 0);
}

// The lists per kind must follow every change of the room: made, destroyed,
// swept, a room change; a base kind finds its derived kinds; and an each made
// while it runs sees the newcomers, as a scan of the room would.
TEST_F(WorldFixture, FindAndEachFollowEveryChangeOfTheRoom) {
    static const Mask block = Mask::box(4, 4, 0, 0);
    auto names = [&] {
        std::string out;
        world.each<Probe>([&](Probe& p) { out += p.name + " "; });
        return out;
    };
    world.startIn(0);
    EXPECT_EQ(names(), "ctlA ");
    EXPECT_EQ(world.find<Ground>(), nullptr);
    auto& g = world.create<Ground>(0, 0, &block);
    EXPECT_EQ(world.find<Solid>(), &g) << "a base kind finds what derives from it";
    EXPECT_FALSE(world.maskFree(block, 1, 1));
    auto& b = world.create<Probe>(0, 0, "b");
    EXPECT_EQ(names(), "ctlA b ");
    b.destroy();
    EXPECT_EQ(names(), "ctlA ") << "destroyed, not yet swept";
    g.destroy();
    // A destroyed solid stops blocking at once, before any frame sweeps it.
    EXPECT_TRUE(world.maskFree(block, 1, 1));
    frame();
    EXPECT_EQ(world.count<Probe>(), 1u);

    int visited = 0;
    // Only ctlA makes a newcomer. If every visited Probe did, the loop would never end.
    world.each<Probe>([&](Probe& p) {
        ++visited;
        if (p.name == "ctlA")
            world.create<Probe>(0, 0, "late");
    });
    EXPECT_EQ(visited, 2) << "the one made during the scan is visited too";
    world.gotoRoom(1);
    frame();
    EXPECT_EQ(names(), "ctlB ");
}

TEST_F(WorldFixture, NearestOfAKind) {
    world.startIn(0);
    world.create<Probe>(10, 0, "ten");
    world.create<Probe>(40, 0, "forty");
    // ctlA at 0,0 is a candidate too. From 33 the distances are 33, 23 and 7, so forty wins; from
    // 12 they are 12, 2 and 28, so ten does.
    EXPECT_EQ(world.nearest<Probe>(33, 0)->name, "forty");
    EXPECT_EQ(world.nearest<Probe>(12, 0)->name, "ten");
    EXPECT_EQ(world.nearest<Ground>(12, 0), nullptr);
}

} // namespace
} // namespace md
