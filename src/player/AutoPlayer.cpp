#include "player/AutoPlayer.hpp"

#include "platform/Compare.hpp"
#include "platform/gfx/SpriteBank.hpp"
#include "platform/runtime/Fields.hpp"
#include "platform/runtime/World.hpp"
#include "player/Player.hpp"
#include "run/Chunk.hpp"
#include "run/Enemy.hpp"
#include "run/RoomGame.hpp"
#include "run/WeedSimple.hpp"
#include "shell/Globals.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <utility>

namespace md {

namespace {

constexpr int kLongest = 96; // frames of a plan ahead of the runner

// The runner's state as the rules see it, everything that its next frames
// depend on.
bool sameState(const RunnerMotion& a, const RunnerMotion& b) {
    return a.y == b.y && a.vSpeed == b.vSpeed && a.jump == b.jump && a.JumpTime == b.JumpTime &&
           a.delFallTime == b.delFallTime && a.slowFalling == b.slowFalling &&
           a.fastFalling == b.fastFalling && a.slide == b.slide && a.varGrav == b.varGrav &&
           a.relClickKeep == b.relClickKeep && a.relContDown == b.relContDown &&
           a.slideTimer == b.slideTimer && a.slideImage == b.slideImage &&
           a.iniBackSlide == b.iniBackSlide && a.slideShape == b.slideShape;
}

} // namespace

std::vector<EntityId> AutoPlayer::present() const {
    std::vector<EntityId> ids;
    auto add = [&](const Entity& e) { ids.push_back(e.id()); };
    world().each<Chunk>(add);
    world().each<Enemy>(add);
    world().each<WeedSimple>(add);
    std::sort(ids.begin(), ids.end());
    return ids;
}

bool AutoPlayer::foreseen() const {
    const std::vector<EntityId> now = present();
    return std::includes(scene_.known.begin(), scene_.known.end(), now.begin(), now.end());
}

RunnerMotion AutoPlayer::runnerNow() const {
    const Player* p = world().find<Player>();
    RunnerMotion now = p->motion;
    now.x = p->x, now.y = p->y, now.vSpeed = G.vSpeed;
    return now;
}

void AutoPlayer::lookAround(const RunnerMotion& now) {
    std::vector<TerrainAhead::Piece> pieces;
    world().each<Chunk>([&](Chunk& c) {
        if (c.mask())
            pieces.push_back({c.mask(), c.x});
    });
    memo_->clear();
    scene_.terrain.emplace(std::move(pieces), G.currHotVel, memo_.get());
    TerrainAhead& terrain = *scene_.terrain;
    // Plan as far as the known terrain reaches, less a margin for what lies past it.
    scene_.end = std::clamp(
        static_cast<int>((terrain.knownRight() - now.x - 24) / std::max(1.0, G.currHotVel)), 12,
        240);

    const auto& sprites = world().services.sprites;
    ActorsAhead& actors = scene_.actors;
    actors = {};
    actors.speed = G.currHotVel;
    world().each<Enemy>([&](Enemy& e) {
        if (!e.mask() || e.x < now.x - 40)
            return;
        actors.walkers.push_back(
            {e.mask(), e.y, double(sprites.get(e.sprite).height), e.rebote,
             walkAhead(e.walk(), terrain, G.currHotVel, scene_.end + Planner::kSegment)});
    });
    world().each<WeedSimple>([&](WeedSimple& w) {
        if (w.mask() && w.x > now.x - 10)
            actors.pickups.push_back({w.mask(), w.x, w.y});
    });
    static_cast<RunnerShapes&>(scene_.limits) = runnerShapes(sprites);
    scene_.limits.roomHeight = world().roomHeight();
    scene_.known = present();
}

Planner::Outcome AutoPlayer::think(long& budget, size_t play) {
    const long before = planner_->spent();
    Planner::Outcome o = planner_->run(budget);
    if (o == Planner::Outcome::Paused && play < SIZE_MAX)
        o = planner_->commit(play + 1);
    const long used = planner_->spent() - before;
    budget = std::max(0L, budget - used);
    lastNodes += double(used);
    searching_ = o == Planner::Outcome::Paused;
    if (o == Planner::Outcome::Failed)
        bare_ = hinted_ && planner_->outOfBudget();
    return o;
}

void AutoPlayer::planAfresh(const RunnerMotion& now, size_t next, long& budget) {
    // What is left of the last plan is the first guess, which keeps most plans
    // cheap; a jump that comes down on an enemy is a better one.
    std::vector<Planner::Action> rest;
    for (size_t k = next; k < path_.size(); ++k)
        rest.push_back(path_.actions[k]);
    lookAround(now);
    fullPlans += 1;
    planner_.emplace(*scene_.terrain, scene_.actors, scene_.limits);
    const int horizon = std::min(scene_.end, kLongest);
    const int pounce = pounceDelay(scene_.actors, now);
    const bool bare = std::exchange(bare_, false);
    std::vector<Planner::Action> hint = pounce >= 0 ? pounceHint(horizon, pounce) : rest;
    if (bare && pounce < 0)
        hint.clear();
    hinted_ = !bare && !rest.empty();
    path_ = {};
    planner_->begin(path_, now, horizon, std::move(hint), planBudget);
    if (think(budget, 0) == Planner::Outcome::Failed && bare_) {
        // The old plan may mislead the budget.
        bare_ = hinted_ = false;
        planner_->begin(path_, now, horizon, {}, planBudget);
        think(budget, 0);
    }
    stale_ = false;
    segment_ = 0;
}

bool AutoPlayer::carryOn(const RunnerMotion& now, size_t next, long& budget) {
    // The world as foreseen: same things in it, the runner where the plan said.
    if (stale_ || next >= path_.size() || !planner_ || !foreseen() ||
        !sameState(now, path_.after[next - 1]))
        return false;
    segment_ = next;
    if (!searching_) {
        const int horizon =
            std::min(scene_.end, static_cast<int>(segment_) * Planner::kSegment + kLongest);
        planner_->begin(path_, now, horizon, {}, extendBudget);
        hinted_ = false;
    }
    return think(budget, segment_) != Planner::Outcome::Failed;
}

void AutoPlayer::endStep() {
    if (eq(enabled, 0)) {
        if (std::exchange(searching_, false))
            stale_ = true; // the runner has left the plan the search was making
        return;
    }
    if (!world().find<Player>() || !world().find<RoomGame>() || eq(G.death, 1)) {
        G.control_click_keep = G.control_leftSide_keep = 0;
        return;
    }
    long budget = frameBudget;
    lastNodes = 0;
    if (searching_ && played_ < Planner::kSegment &&
        think(budget, SIZE_MAX) == Planner::Outcome::Failed)
        stale_ = true;
    if (path_.empty() || played_ >= Planner::kSegment) {
        const RunnerMotion now = runnerNow();
        const size_t next = path_.empty() ? 0 : segment_ + 1;
        if (!carryOn(now, next, budget))
            planAfresh(now, next, budget);
        played_ = 0;
    }
    ++played_;
    doomed = path_.empty() ? 1 : 0;
    planned =
        static_cast<double>(path_.size() - std::min(path_.size(), segment_)) * Planner::kSegment;
    const RunnerInput in =
        inputOf(segment_ < path_.size() ? path_.actions[segment_] : Planner::None);
    G.control_click_keep = in.up ? 1 : 0;
    G.control_leftSide_keep = in.down ? 1 : 0;
}

// A jump held one step stays up about 38 frames: worth making when an enemy
// on the runner's ground will be right under the runner as it comes down. With
// up still held from before, the jump waits a step for a fresh press.
int AutoPlayer::pounceDelay(const ActorsAhead& actors, const RunnerMotion& now) {
    if (!eq(now.vSpeed, 0) || eq(now.slide, 1))
        return -1;
    const int delay = eq(now.relClickKeep, 1) ? 0 : 1;
    const size_t landing = 38 + static_cast<size_t>(delay * Planner::kSegment);
    for (const auto& w : actors.walkers)
        if (w.x.size() > landing && std::fabs(w.x[landing] - now.x) < 4 &&
            std::fabs(w.y - now.y) < 3)
            return delay;
    return -1;
}

std::vector<Planner::Action> AutoPlayer::pounceHint(int horizon, int delay) {
    std::vector<Planner::Action> hint(static_cast<size_t>(std::max(2, horizon / Planner::kSegment)),
                                      Planner::None);
    hint[static_cast<size_t>(delay)] = Planner::Up;
    return hint;
}

namespace {

constexpr auto kFields = fieldTable<AutoPlayer>({
    field<&AutoPlayer::planned>("planned"),
    field<&AutoPlayer::doomed>("doomed"),
});

} // namespace

void AutoPlayer::fields(FieldVisitor& v) const {
    visitFields(*this, kFields, v);
}

} // namespace md
