#pragma once

#include "platform/runtime/Entity.hpp"
#include "player/RunnerMotion.hpp"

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

// Plays the runner: a depth-first search over held or released up and down
// inputs, a few frames at a time, through the terrain already made, for a path
// that stays alive to the end of what is known.
class Planner {
public:
    enum Action : uint8_t { None, Up, Down, Count };
    static constexpr int kSegment = 3;

    struct Limits {
        double roomHeight = 108;
        double standHeight = 20, standWidth = 10;
        double slideHeight = 10, slideFront = 8;
    };

    Planner(TerrainAhead& terrain, Limits limits) : t_(terrain), lim_(limits) {}

    // A plan of per-segment actions starting next frame, or empty when every
    // path dies (the runner is doomed).
    std::vector<Action> plan(const RunnerMotion& now, RunnerInput current, int horizon,
                             const std::vector<Action>& hint);

    // Simulates one frame; false when it ends the run.
    bool frame(RunnerMotion& m, RunnerInput in, int j) const;

    long long framesSimulated() const { return simulated_; }

private:
    bool search(const RunnerMotion& m, int depth, std::vector<Action>& path);
    uint64_t key(const RunnerMotion& m, int depth) const;

    TerrainAhead& t_;
    Limits lim_;
    int segments_ = 0;
    std::vector<Action> hint_;
    std::unordered_set<uint64_t> dead_;
    mutable long long simulated_ = 0;
};

RunnerInput inputOf(Planner::Action a);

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
    std::vector<Planner::Action> plan_;
};

} // namespace md
