#pragma once

#include "platform/runtime/Entity.hpp"
#include "player/Planner.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace md {

// The automatic player of the live game: sets the held flags the runner reads
// next frame. It plans once a segment (three frames): while the world is as
// the plan foresaw, it only lengthens the plan it has; a new chunk, pickup or
// enemy makes it plan afresh from what is there. A search
// that needs more than a frame's nodes goes on over the next frames, while the
// runner plays the segments it has settled on.
class AutoPlayer : public Entity {
public:
    std::string_view kind() const override { return "autoPlayer"; }
    void endStep() override;
    void fields(FieldVisitor& v) const override;

    double enabled = 1; // 0 leaves the runner to the keyboard; unreported, fixed for the run
    double planned = 0; // frames of the current plan still ahead
    double doomed = 0;  // 1 while no path survives

    // The search's node budgets: a fresh plan, and a plan lengthened by a segment.
    long planBudget = 20000;
    long extendBudget = 2000;
    // Search nodes a frame may spend, past the node or so that settles a
    // segment about to be played.
    long frameBudget = 150;
    // Unreported, the search's own bookkeeping for the benchmarks: fresh plans
    // made, and the search nodes spent in the last frame.
    double fullPlans = 0;
    double lastNodes = 0;

private:
    // What the plan was made against.
    struct Scene {
        std::optional<TerrainAhead> terrain;
        ActorsAhead actors;
        Planner::Limits limits;
        int end = 0;                 // frames from the plan's start to where the known terrain ends
        std::vector<EntityId> known; // chunks, enemies and pickups, sorted
    };
    std::vector<EntityId> present() const;
    // Nothing has come since the plan was made. Things gone are foreseen: the
    // plan took the pickups and stomped the enemies, or left them behind.
    bool foreseen() const;
    RunnerMotion runnerNow() const;
    void lookAround(const RunnerMotion& now);
    // `next` is the segment of the current plan that is due now; `budget` is
    // what is left of this frame's nodes.
    void planAfresh(const RunnerMotion& now, size_t next, long& budget);
    bool carryOn(const RunnerMotion& now, size_t next, long& budget);
    // Searches on within the budget; settles segment `play` when it goes on.
    Planner::Outcome think(long& budget, size_t play);
    // Steps to wait before a jump that lands on an enemy, or -1 for none.
    static int pounceDelay(const ActorsAhead& actors, const RunnerMotion& now);
    static std::vector<Planner::Action> pounceHint(int horizon, int delay);

    Scene scene_;
    std::unique_ptr<FreeMemo> memo_ = std::make_unique<FreeMemo>();
    std::optional<Planner> planner_; // made against `scene_`
    bool searching_ = false;         // `planner_` is still lengthening `path_`
    bool stale_ = false;             // a search failed: plan afresh when the segment ends
    bool hinted_ = false;            // the search tries the old plan first
    bool bare_ = false;              // ... which ran it out of budget: plan without it
    Planner::Path path_;
    size_t segment_ = 0; // the one being played
    int played_ = 0;     // its frames played so far
};

} // namespace md
