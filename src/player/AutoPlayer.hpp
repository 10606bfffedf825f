#pragma once

#include "platform/runtime/Entity.hpp"
#include "player/FrontProbes.hpp"
#include "player/RunnerMotion.hpp"
#include "run/Enemy.hpp"

#include <cstdint>
#include <unordered_set>
#include <vector>

namespace md {

// The terrain ahead as the runner will meet it: the chunks already made, each
// scrolling left at the run's speed.
class TerrainAhead : public Ground {
public:
    struct Piece {
        const Mask* mask;
        double x; // at frame 0 of the look-ahead
    };
    TerrainAhead(std::vector<Piece> pieces, double speed)
        : pieces_(std::move(pieces)), speed_(speed) {}

    // Chunks as they stand after `frames` more frames.
    void at(int frames) { shift_ = speed_ * frames; }
    bool free(const Mask& m, double x, double y) const override;
    // x where the known terrain ends.
    double knownRight() const;

private:
    std::vector<Piece> pieces_;
    double speed_;
    double shift_ = 0;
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

// Plays the runner: a depth-first search over held or released up and down
// inputs, a few frames at a time, through what is already made, for a path
// that stays alive to the end of what is known. Among the first actions it
// tries the one that heads for the next pickup, so it gathers as it goes.
class Planner {
public:
    enum Action : uint8_t { None, Up, Down, Count };
    static constexpr int kSegment = 3;

    struct Limits : RunnerShapes {
        double roomHeight = 108;
    };
    // What a path has done to the actors: enemies stomped, pickups taken.
    struct Marks {
        uint64_t stomped = 0, taken = 0;
    };

    Planner(TerrainAhead& terrain, const ActorsAhead& actors, Limits limits)
        : t_(terrain), a_(actors), lim_(limits) {}
    // Terrain alone, no enemies or pickups.
    Planner(TerrainAhead& terrain, Limits limits) : Planner(terrain, noActors(), limits) {}

    // Per-segment actions from next frame on, or empty when every path dies.
    std::vector<Action> plan(const RunnerMotion& now, int horizon, const std::vector<Action>& hint,
                             long budget = 20000);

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
    bool search(const RunnerMotion& m, const Marks& marks, int depth, std::vector<Action>& path);
    uint64_t key(const RunnerMotion& m, const Marks& marks, int depth) const;
    Action preferred(const RunnerMotion& m, const Marks& marks, int frame) const;

    TerrainAhead& t_;
    const ActorsAhead& a_;
    Limits lim_;
    int segments_ = 0;
    long budget_ = 0;
    std::vector<Action> hint_;
    std::unordered_set<uint64_t> dead_;
};

RunnerInput inputOf(Planner::Action a);

// Where a walking enemy will be over the next frames, by its own walking rule
// on the terrain ahead.
std::vector<double> walkAhead(Walk w, TerrainAhead& terrain, double speed, int frames);

// The automatic player of the live game: plans every frame and sets the held
// flags the runner reads next frame.
class AutoPlayer : public Entity {
public:
    std::string_view kind() const override { return "autoPlayer"; }
    void endStep() override;
    void fields(FieldVisitor& v) const override;

    double enabled = 1; // 0 leaves the runner to the keyboard
    double planned = 0; // frames of the current plan
    double doomed = 0;  // 1 while no path survives

private:
    // Steps to wait before a jump that lands on an enemy, or -1 for none.
    static int pounceDelay(const ActorsAhead& actors, const RunnerMotion& now);
    static std::vector<Planner::Action> pounceHint(int horizon, int delay);
    std::vector<Planner::Action> plan_;
};

} // namespace md
