#include "player/AutoPlayer.hpp"

#include "platform/Compare.hpp"
#include "platform/gfx/SpriteBank.hpp"
#include "platform/runtime/World.hpp"
#include "player/Player.hpp"
#include "run/Chunk.hpp"
#include "run/RoomGame.hpp"
#include "shell/Globals.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace md {

namespace {
const Mask& pointMask() {
    static const Mask m = Mask::box(1, 1, 0, 0);
    return m;
}
} // namespace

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

RunnerInput inputOf(Planner::Action a) {
    return {a == Planner::Up, a == Planner::Down};
}

bool Planner::frame(RunnerMotion& m, RunnerInput in, int j) const {
    ++simulated_;
    // The runner moves against the chunks as the last frame left them; the
    // chunks then move, and the probes look at the new picture.
    t_.at(j - 1);
    RunnerMotion::Events ev;
    m.move(t_, in, false, ev);
    m.slideState(in, ev);
    if (gt(m.y - lim_.standHeight, lim_.roomHeight))
        return false;
    t_.at(j);
    const Mask& pt = pointMask();
    auto hit = [&](double dx, double dy) { return !t_.free(pt, m.x + dx, m.y + dy) ? 1 : 0; };
    int front = 0;
    if (eq(m.slide, 0)) {
        const double W = lim_.standWidth, H = lim_.standHeight;
        front = hit(W / 2, -H) + hit(W / 2, -3 * H / 4) + hit(W / 2, -H / 2) + hit(W / 2, -H / 4) +
                hit(W / 2, 0);
    } else {
        front = hit(lim_.slideFront, -lim_.slideHeight) + hit(lim_.slideFront, 0);
    }
    return front < 2;
}

uint64_t Planner::key(const RunnerMotion& m, int depth) const {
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
    return h;
}

bool Planner::search(const RunnerMotion& m, int depth, std::vector<Action>& path) {
    if (depth >= segments_)
        return true;
    const uint64_t k = key(m, depth);
    if (dead_.count(k))
        return false;
    // The hinted action first keeps the runner's choices steady from frame to frame.
    Action order[Count] = {None, Up, Down};
    if (depth < static_cast<int>(hint_.size()))
        std::swap(order[0], order[hint_[static_cast<size_t>(depth)]]);
    for (Action a : order) {
        RunnerMotion next = m;
        bool alive = true;
        for (int f = 0; f < kSegment && alive; ++f)
            alive = frame(next, inputOf(a), depth * kSegment + f + 1);
        if (!alive)
            continue;
        path.push_back(a);
        if (search(next, depth + 1, path))
            return true;
        path.pop_back();
    }
    dead_.insert(k);
    return false;
}

std::vector<Planner::Action> Planner::plan(const RunnerMotion& now, RunnerInput, int horizon,
                                           const std::vector<Action>& hint) {
    segments_ = std::max(1, horizon / kSegment);
    hint_ = hint;
    dead_.clear();
    std::vector<Action> path;
    if (!search(now, 0, path))
        path.clear();
    return path;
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
    const Sprite& stand = sprites.get("spr_player_mask");
    const Sprite& slide = sprites.get("spr_player_slide_mask");
    Planner planner(terrain, {world().roomHeight(), double(stand.height), double(stand.width),
                              double(slide.height), double(slide.width - slide.originX)});

    // Look as far as the known terrain reaches, less a margin for what lies past it.
    const int horizon = std::clamp(
        static_cast<int>((terrain.knownRight() - p->x - 24) / std::max(1.0, G.currHotVel)), 12, 96);
    // The last plan is the first guess, which keeps most frames cheap.
    const std::vector<Planner::Action> hint = plan_;
    RunnerMotion now = p->motion;
    now.x = p->x, now.y = p->y, now.vSpeed = G.vSpeed;
    const RunnerInput current{truthy(G.control_click_keep), truthy(G.control_leftSide_keep)};
    plan_ = planner.plan(now, current, horizon, hint);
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
