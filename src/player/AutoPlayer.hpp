#pragma once

#include "platform/runtime/Entity.hpp"
#include "player/Planner.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace md {

// The automatic player of the live game: sets the held flags the runner reads
// next frame. It plans once a segment (three frames): while the world is as
// the plan foresaw, it only lengthens the plan it has; a new chunk, a pickup
// taken or an enemy gone makes it plan afresh from what is there.
class AutoPlayer : public Entity {
public:
    std::string_view kind() const override { return "autoPlayer"; }
    void endStep() override;
    void fields(FieldVisitor& v) const override;

    double enabled = 1; // 0 leaves the runner to the keyboard
    double planned = 0; // frames of the current plan still ahead
    double doomed = 0;  // 1 while no path survives

    // The search's node budgets: a fresh plan, and a plan lengthened by a segment.
    long planBudget = 20000;
    long extendBudget = 2000;
    // Fresh plans made, for the benchmarks.
    double fullPlans = 0;
    double lastNodes = 0; // search nodes of the last fresh plan

private:
    // What the plan was made against.
    struct Scene {
        std::optional<TerrainAhead> terrain;
        ActorsAhead actors;
        Planner::Limits limits;
        int end = 0; // frames from the plan's start to where the known terrain ends
        uint64_t signature = 0;
    };
    uint64_t signature() const;
    RunnerMotion runnerNow() const;
    void lookAround(const RunnerMotion& now);
    // `next` is the segment of the current plan that is due now.
    void planAfresh(const RunnerMotion& now, size_t next);
    bool carryOn(const RunnerMotion& now, size_t next);
    // Steps to wait before a jump that lands on an enemy, or -1 for none.
    static int pounceDelay(const ActorsAhead& actors, const RunnerMotion& now);
    static std::vector<Planner::Action> pounceHint(int horizon, int delay);

    Scene scene_;
    std::unique_ptr<FreeMemo> memo_ = std::make_unique<FreeMemo>();
    Planner::Path path_;
    size_t segment_ = 0; // the one being played
    int played_ = 0;     // its frames played so far
};

} // namespace md
