#include "player/AutoPlayer.hpp"

#include "platform/Compare.hpp"
#include "platform/gfx/SpriteBank.hpp"
#include "platform/runtime/World.hpp"
#include "player/Player.hpp"
#include "player/RunEnds.hpp"
#include "run/Chunk.hpp"
#include "run/Enemy.hpp"
#include "run/RoomGame.hpp"
#include "run/WeedSimple.hpp"
#include "shell/Globals.hpp"

#include <algorithm>
#include <cmath>

namespace md {

bool TerrainAhead::free(const Mask& m, double x, double y) const {
    for (const Piece& p : pieces_)
        if (masksOverlap(m, x, y, *p.mask, p.x - shift_, 0))
            return false;
    return true;
}

double TerrainAhead::knownRight() const {
    double r = 0;
    for (const Piece& p : pieces_)
        r = std::max(r, p.x + p.mask->width);
    return r;
}

std::vector<double> walkAhead(Walk w, TerrainAhead& terrain, double speed, int frames) {
    // Chunks step before the enemies they carry, so frame j's walk meets the
    // terrain as it stands after frame j.
    std::vector<double> xs{w.x};
    for (int j = 1; j <= frames; ++j) {
        terrain.at(j);
        walkStep(w, speed, terrain);
        xs.push_back(w.x);
    }
    return xs;
}

RunnerInput inputOf(Planner::Action a) {
    return {a == Planner::Up, a == Planner::Down};
}

bool Planner::frame(RunnerMotion& m, RunnerInput in, int j, Marks& marks) const {
    // The runner moves against the chunks as the last frame left them; the
    // chunks then move, and the probes look at the new picture.
    t_.at(j - 1);
    RunnerMotion::Events ev;
    m.move(t_, in, false, ev);
    m.slideState(in, ev);
    if (fellOut(m.y, lim_.standHeight, lim_.roomHeight))
        return false;
    t_.at(j);

    for (size_t i = 0; i < a_.walkers.size() && i < 64; ++i) {
        const ActorsAhead::Walker& w = a_.walkers[i];
        if (marks.stomped >> i & 1 || j >= static_cast<int>(w.x.size()))
            continue;
        if (!masksOverlap(m.shape(), m.x, m.y, *w.mask, w.x[static_cast<size_t>(j)], w.y))
            continue;
        if (!stomps(m.y, m.vSpeed, w.y, w.height))
            return false;
        m.vSpeed = bounced(m.vSpeed, w.rebote);
        m.fastFalling = 0;
        marks.stomped |= uint64_t{1} << i;
    }
    for (size_t i = 0; i < a_.pickups.size() && i < 64; ++i) {
        const ActorsAhead::Pickup& p = a_.pickups[i];
        if (!(marks.taken >> i & 1) &&
            masksOverlap(m.shape(), m.x, m.y, *p.mask, p.x - a_.speed * j, p.y))
            marks.taken |= uint64_t{1} << i;
    }

    const Mask& pt = Mask::point();
    int front = 0;
    auto count = [&](const auto& points) {
        for (const ProbePoint& q : points)
            front += t_.free(pt, m.x + q.dx, m.y + q.dy) ? 0 : 1;
    };
    if (eq(m.slide, 0))
        count(standingFront(lim_));
    else
        count(slidingFront(lim_));
    return !intoWall(front);
}

uint64_t Planner::key(const RunnerMotion& m, const Marks& marks, int depth) const {
    // States that differ below these resolutions play out alike.
    auto q = [](double v, double scale) { return static_cast<int64_t>(std::llround(v * scale)); };
    uint64_t h = 1469598103934665603ull;
    auto mix = [&](int64_t v) {
        h ^= static_cast<uint64_t>(v);
        h *= 1099511628211ull;
    };
    mix(depth), mix(q(m.y, 100)), mix(q(m.vSpeed, 1000)), mix(q(m.jump, 1)),
        mix(q(m.JumpTime, 600));
    mix(q(m.delFallTime, 600)), mix(q(m.slowFalling, 1)), mix(q(m.fastFalling, 1)),
        mix(q(m.slide, 1));
    mix(q(m.varGrav, 100)), mix(q(m.relClickKeep, 1)), mix(q(m.relContDown, 1));
    mix(q(m.slideTimer, 600)), mix(q(m.slideImage, 100)), mix(q(m.iniBackSlide, 1)),
        mix(m.slideShape);
    mix(static_cast<int64_t>(marks.stomped));
    return h;
}

Planner::Action Planner::preferred(const RunnerMotion& m, const Marks& marks, int frame) const {
    // An enemy coming up is worth a jump: coming down on it bounces and scores.
    for (size_t i = 0; i < a_.walkers.size() && i < 64; ++i) {
        const auto& w = a_.walkers[i];
        if (marks.stomped >> i & 1 || frame >= static_cast<int>(w.x.size()))
            continue;
        const double dx = w.x[static_cast<size_t>(frame)] - m.x;
        if (dx > 30 && dx < 80)
            return eq(m.relClickKeep, 1) ? Up : None; // a jump needs a fresh press
    }
    // The nearest pickup still ahead: reach up for it, or stay low under it.
    double bestDx = 1e9, bestY = 0;
    for (size_t i = 0; i < a_.pickups.size() && i < 64; ++i) {
        const double dx = a_.pickups[i].x - a_.speed * frame - m.x;
        if (!(marks.taken >> i & 1) && dx > -4 && dx < bestDx)
            bestDx = dx, bestY = a_.pickups[i].y;
    }
    if (bestDx > 90)
        return None;
    const double chest = m.y - lim_.standHeight / 2;
    if (bestY < chest - 6)
        return eq(m.relClickKeep, 1) || eq(m.slowFalling, 1) ? Up : None;
    if (bestY > m.y - lim_.slideHeight / 2 && bestDx < 40)
        return Down;
    return None;
}

bool Planner::search(const RunnerMotion& m, const Marks& marks, int depth,
                     std::vector<Action>& path) {
    if (depth >= segments_)
        return true;
    if (--budget_ < 0)
        return false;
    const uint64_t k = key(m, marks, depth);
    if (dead_.count(k))
        return false;
    Action order[Count] = {None, Up, Down};
    const Action first = depth < static_cast<int>(hint_.size())
                             ? hint_[static_cast<size_t>(depth)]
                             : preferred(m, marks, depth * kSegment);
    std::swap(order[0], order[first]);
    for (Action a : order) {
        RunnerMotion next = m;
        Marks nextMarks = marks;
        bool alive = true;
        for (int f = 0; f < kSegment && alive; ++f)
            alive = frame(next, inputOf(a), depth * kSegment + f + 1, nextMarks);
        if (!alive)
            continue;
        path.push_back(a);
        if (search(next, nextMarks, depth + 1, path))
            return true;
        path.pop_back();
        if (budget_ < 0)
            return false;
    }
    dead_.insert(k);
    return false;
}

std::vector<Planner::Action> Planner::plan(const RunnerMotion& now, int horizon,
                                           const std::vector<Action>& hint, long budget) {
    segments_ = std::max(1, horizon / kSegment);
    hint_ = hint;
    budget_ = budget;
    dead_.clear();
    std::vector<Action> path;
    if (!search(now, Marks{}, 0, path))
        path.clear();
    return path;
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

void AutoPlayer::endStep() {
    if (eq(enabled, 0))
        return;
    Player* p = world().find<Player>();
    const RoomGame* game = world().find<RoomGame>();
    if (!p || !game || eq(G.death, 1)) {
        G.control_click_keep = G.control_leftSide_keep = 0;
        return;
    }
    std::vector<TerrainAhead::Piece> pieces;
    world().each<Chunk>([&](Chunk& c) {
        if (c.mask())
            pieces.push_back({c.mask(), c.x});
    });
    TerrainAhead terrain(std::move(pieces), G.currHotVel);
    const auto& sprites = world().sv.sprites;

    // Look as far as the known terrain reaches, less a margin for what lies past it.
    const int horizon = std::clamp(
        static_cast<int>((terrain.knownRight() - p->x - 24) / std::max(1.0, G.currHotVel)), 12, 96);

    ActorsAhead actors;
    actors.speed = G.currHotVel;
    world().each<Enemy>([&](Enemy& e) {
        if (!e.mask() || e.x < p->x - 40)
            return;
        actors.walkers.push_back(
            {e.mask(), e.y, double(sprites.get(e.sprite).height), e.rebote,
             walkAhead(e.walk(), terrain, G.currHotVel, horizon + Planner::kSegment)});
    });
    world().each<WeedSimple>([&](WeedSimple& w) {
        if (w.mask() && w.x > p->x - 10)
            actors.pickups.push_back({w.mask(), w.x, w.y});
    });

    Planner::Limits limits;
    static_cast<RunnerShapes&>(limits) = runnerShapes(sprites);
    limits.roomHeight = world().roomHeight();
    Planner planner(terrain, actors, limits);
    RunnerMotion now = p->motion;
    now.x = p->x, now.y = p->y, now.vSpeed = G.vSpeed;
    // The last plan is the first guess, which keeps most frames cheap; a jump
    // that comes down on an enemy is a better one.
    const int pounce = pounceDelay(actors, now);
    std::vector<Planner::Action> next =
        planner.plan(now, horizon, pounce >= 0 ? pounceHint(horizon, pounce) : plan_);
    if (next.empty() && !plan_.empty())
        next = planner.plan(now, horizon, {}); // the old plan may have misled the budget
    plan_ = std::move(next);
    doomed = plan_.empty() ? 1 : 0;
    planned = static_cast<double>(plan_.size()) * Planner::kSegment;
    const RunnerInput in = inputOf(plan_.empty() ? Planner::None : plan_.front());
    G.control_click_keep = in.up ? 1 : 0;
    G.control_leftSide_keep = in.down ? 1 : 0;
}

void AutoPlayer::fields(FieldVisitor& v) const {
    v.field("planned", planned);
    v.field("doomed", doomed);
}

} // namespace md
