#pragma once

#include "player/FrontProbes.hpp"
#include "player/RunnerMotion.hpp"
#include "run/Enemy.hpp"

#include <cstdint>
#include <unordered_set>
#include <vector>

namespace md {

// Answers to "is this mask free here at this look-ahead frame", kept for one
// plan: the search meets the same places again and again.
class FreeMemo {
public:
    FreeMemo() : slots_(kSlots) {}
    // Forgets everything, in constant time.
    void clear() { ++generation_; }
    // -1 unknown, else 0 or 1.
    int find(uint64_t key) const;
    void store(uint64_t key, bool value);

private:
    static constexpr size_t kSlots = 1 << 12;
    struct Slot {
        uint64_t key = 0;
        uint32_t generation = 0;
        bool value = false;
    };
    size_t slotOf(uint64_t key) const { return (key * 0x9E3779B97F4A7C15ull) >> 52; }
    std::vector<Slot> slots_;
    uint32_t generation_ = 1;
};

// The terrain ahead as the runner will meet it: the chunks already made, each
// scrolling left at the run's speed.
class TerrainAhead : public Ground {
public:
    struct Piece {
        const Mask* mask;
        double x; // at frame 0 of the look-ahead
    };
    TerrainAhead(std::vector<Piece> pieces, double speed, FreeMemo* memo = nullptr)
        : pieces_(std::move(pieces)), speed_(speed), memo_(memo) {}

    // Chunks as they stand after `frames` more frames.
    void at(int frames) { frame_ = frames, shift_ = speed_ * frames; }
    bool free(const Mask& m, double x, double y) const override;
    // x where the known terrain ends.
    double knownRight() const;

private:
    bool look(const Mask& m, double x, double y) const;
    std::vector<Piece> pieces_;
    double speed_;
    double shift_ = 0;
    int frame_ = 0;
    FreeMemo* memo_;
};

// Enemies and pickups ahead, with where each will be frame by frame.
struct ActorsAhead {
    struct Walker {
        const Mask* mask;
        double y, height;
        double rebote;
        std::vector<double> x; // per look-ahead frame, from 0
    };
    struct Pickup {
        const Mask* mask;
        double x, y; // at frame 0; pickups scroll with the world
    };
    std::vector<Walker> walkers;
    std::vector<Pickup> pickups;
    double speed = 2;
};

// Where a walking enemy will be over the next frames, by its own walking rule
// on the terrain ahead.
std::vector<double> walkAhead(Walk w, TerrainAhead& terrain, double speed, int frames);

// Plays the runner: a depth-first search over held or released up and down
// inputs, a few frames at a time, through what is already made, for a path
// that stays alive to the end of what is known. A search can be spread over
// frames: it stops after a number of nodes and goes on where it stopped.
class Planner {
public:
    enum Action : uint8_t { None, Up, Down, Count };
    enum class Outcome { Found, Failed, Paused };
    static constexpr int kSegment = 3;

    struct Limits : RunnerShapes {
        double roomHeight = 108;
    };
    // What a path has done to the actors: enemies stomped, pickups taken.
    struct Marks {
        uint64_t stomped = 0, taken = 0;
        int score() const;
    };
    // Per-segment actions from the next frame on, with the runner and the marks
    // as each segment leaves them.
    struct Path {
        std::vector<Action> actions;
        std::vector<RunnerMotion> after;
        std::vector<Marks> marks;
        size_t size() const { return actions.size(); }
        bool empty() const { return actions.empty(); }
        void push(Action a, const RunnerMotion& m, const Marks& k);
        void pop();
        int score() const { return marks.empty() ? 0 : marks.back().score(); }
    };

    Planner(TerrainAhead& terrain, const ActorsAhead& actors, Limits limits)
        : t_(terrain), a_(actors), lim_(limits) {}
    // Terrain alone, no enemies or pickups.
    Planner(TerrainAhead& terrain, Limits limits) : Planner(terrain, noActors(), limits) {}

    // A path over `horizon` frames that tries `hint` first, or empty when every
    // path dies or the budget runs out.
    Path plan(const RunnerMotion& now, int horizon, const std::vector<Action>& hint, long budget);
    // Lengthens a path known to be alive to `horizon` frames; false when no
    // way on is found within the budget.
    bool extend(Path& path, const RunnerMotion& now, int horizon, long budget);

    // The same searches a slice at a time. `path` keeps its segments and is
    // lengthened from its end (from `now` when empty), `hint` tried first from
    // there; it is the search's own until the search ends.
    void begin(Path& path, const RunnerMotion& now, int horizon, std::vector<Action> hint,
               long budget);
    // Searches on for at most `nodes` more nodes.
    Outcome run(long nodes);
    // The path's first `segments` segments are being played: the search keeps
    // them from now on, and searches on as far as it must to have them.
    Outcome commit(size_t segments);
    // The last search failed for want of budget, not for want of a way.
    bool outOfBudget() const { return budget_ < 0; }

    // Search nodes spent by the last search so far.
    long spent() const { return spent_; }

    // Simulates look-ahead frame j; false when it ends the run.
    bool frame(RunnerMotion& m, RunnerInput in, int j, Marks& marks) const;
    bool frame(RunnerMotion& m, RunnerInput in, int j) const {
        Marks none;
        return frame(m, in, j, none);
    }

private:
    static const ActorsAhead& noActors() {
        static const ActorsAhead none;
        return none;
    }
    // A state on the search's path: the root, or where a segment left the runner.
    struct Node {
        RunnerMotion m;
        Marks marks;
        uint64_t key = 0;
        Action order[Count] = {None, Up, Down};
        uint8_t tried = 0;
        bool entered = false;
    };
    Outcome search(long nodes, size_t until);
    bool backtrack();
    Outcome fail();
    uint64_t key(const RunnerMotion& m, const Marks& marks, int depth) const;
    Action preferred(const RunnerMotion& m, const Marks& marks, int frame) const;

    TerrainAhead& t_;
    const ActorsAhead& a_;
    Limits lim_;
    Path* path_ = nullptr;
    int segments_ = 0;
    int root_ = 0;    // depth of the search's root, where `path_` had ended
    size_t kept_ = 0; // segments the search may no longer change
    long budget_ = 0;
    long spent_ = 0;
    std::vector<Action> hint_; // from the root on
    std::vector<Node> stack_;  // the root, then one a segment of the path
    std::unordered_set<uint64_t> dead_;
};

RunnerInput inputOf(Planner::Action a);
// std::llround (halves away from zero) without a library call.
int64_t nearestInteger(double x);

} // namespace md
