#include "player/Planner.hpp"

#include "platform/Compare.hpp"
#include "player/RunEnds.hpp"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>

namespace md {

int FreeMemo::find(uint64_t key) const {
    for (size_t i = slotOf(key), n = 0; n < 8; ++n, i = (i + 1) & (kSlots - 1)) {
        const Slot& s = slots_[i];
        if (s.generation != generation_)
            return -1;
        if (s.key == key)
            return s.value ? 1 : 0;
    }
    return -1;
}

void FreeMemo::store(uint64_t key, bool value) {
    for (size_t i = slotOf(key), n = 0; n < 8; ++n, i = (i + 1) & (kSlots - 1)) {
        Slot& s = slots_[i];
        if (s.generation != generation_ || s.key == key) {
            s = {key, generation_, value};
            return;
        }
    }
}

bool TerrainAhead::look(const Mask& m, double x, double y) const {
    const bool point = &m == &Mask::point();
    for (const Piece& p : pieces_) {
        const double left = p.x - shift_;
        if (x + m.width < left || x - m.width > left + p.mask->width)
            continue; // nowhere near this chunk
        if (point ? maskHasPoint(*p.mask, left, 0, x, y) : masksOverlap(m, x, y, *p.mask, left, 0))
            return false;
    }
    return true;
}

bool TerrainAhead::free(const Mask& m, double x, double y) const {
    // Masks sample at the floor of a position, so the answer hangs on the mask,
    // the frame and the pixel alone.
    const int64_t fx = pixelOf(x), fy = pixelOf(y);
    if (!memo_ || fx < -512 || fx > 511 || fy < -512 || fy > 511 || frame_ < 0 || frame_ > 255)
        return look(m, x, y);
    const uint64_t key = (reinterpret_cast<uintptr_t>(&m) & 0xFFFFFFFFFull) << 28 |
                         uint64_t(frame_) << 20 | uint64_t(fx + 512) << 10 | uint64_t(fy + 512);
    if (const int known = memo_->find(key); known >= 0)
        return known == 1;
    const bool answer = look(m, x, y);
    memo_->store(key, answer);
    return answer;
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

int64_t nearestInteger(double x) {
    if (!(std::fabs(x) < 0x1p62))
        return std::llround(x);
    // The truncation and what it cut off are both exact at these sizes.
    int64_t t = static_cast<int64_t>(x);
    const double cut = x - static_cast<double>(t);
    if (cut >= 0.5)
        ++t;
    else if (cut <= -0.5)
        --t;
    return t;
}

RunnerInput inputOf(Planner::Action a) {
    return {a == Planner::Up, a == Planner::Down};
}

int Planner::Marks::score() const {
    // A stomp feeds the combo's bonus and restarts its wait: worth two pickups.
    return std::popcount(taken) + 2 * std::popcount(stomped);
}

void Planner::Path::push(Action a, const RunnerMotion& m, const Marks& k) {
    actions.push_back(a), after.push_back(m), marks.push_back(k);
}

void Planner::Path::pop() {
    actions.pop_back(), after.pop_back(), marks.pop_back();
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

    // Actors further off than any mask is wide cannot touch the runner.
    constexpr double kReach = 48;
    for (size_t i = 0; i < a_.walkers.size() && i < 64; ++i) {
        const ActorsAhead::Walker& w = a_.walkers[i];
        if (marks.stomped >> i & 1 || j >= static_cast<int>(w.x.size()) ||
            std::fabs(w.x[static_cast<size_t>(j)] - m.x) > kReach)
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
        if (!(marks.taken >> i & 1) && std::fabs(p.x - a_.speed * j - m.x) <= kReach &&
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
    auto q = [](double v, double scale) { return nearestInteger(v * scale); };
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

void Planner::begin(Path& path, const RunnerMotion& now, int horizon, std::vector<Action> hint,
                    long budget) {
    path_ = &path;
    segments_ = std::max(1, horizon / kSegment);
    root_ = static_cast<int>(path.size());
    kept_ = path.size();
    budget_ = budget;
    spent_ = 0;
    hint_ = std::move(hint);
    dead_.clear();
    stack_.clear();
    stack_.push_back(
        {path.empty() ? now : path.after.back(), path.empty() ? Marks{} : path.marks.back()});
}

Planner::Outcome Planner::run(long nodes) {
    return search(nodes, SIZE_MAX);
}

Planner::Outcome Planner::commit(size_t segments) {
    // The path holds every kept segment; a node or so takes it one further.
    if (path_->size() < segments)
        if (const Outcome o = search(LONG_MAX, segments); o != Outcome::Paused)
            return o;
    kept_ = std::max(kept_, segments);
    return Outcome::Paused;
}

bool Planner::backtrack() {
    // Backing out of a kept segment would change what is played.
    if (static_cast<size_t>(root_) + stack_.size() - 1 <= kept_)
        return false;
    stack_.pop_back();
    path_->pop();
    return true;
}

Planner::Outcome Planner::fail() {
    while (path_->size() > kept_)
        path_->pop();
    stack_.resize(kept_ - static_cast<size_t>(root_) + 1);
    return Outcome::Failed;
}

Planner::Outcome Planner::search(long nodes, size_t until) {
    for (long used = 0;;) {
        Node& n = stack_.back();
        const int depth = root_ + static_cast<int>(stack_.size()) - 1;
        if (!n.entered) {
            if (depth >= segments_)
                return Outcome::Found;
            if (used >= nodes || path_->size() >= until)
                return Outcome::Paused;
            ++used, ++spent_;
            if (--budget_ < 0)
                return fail();
            n.key = key(n.m, n.marks, depth);
            if (dead_.count(n.key)) {
                if (!backtrack())
                    return fail();
                continue;
            }
            const size_t h = static_cast<size_t>(depth - root_);
            const Action first =
                h < hint_.size() ? hint_[h] : preferred(n.m, n.marks, depth * kSegment);
            std::swap(n.order[0], n.order[first]);
            n.entered = true;
        }
        // A kept segment is played already: its node has no other way to try.
        if (n.tried < Count && static_cast<size_t>(depth) >= kept_) {
            const Action a = n.order[n.tried++];
            Node next{n.m, n.marks};
            bool alive = true;
            for (int f = 0; f < kSegment && alive; ++f)
                alive = frame(next.m, inputOf(a), depth * kSegment + f + 1, next.marks);
            if (alive) {
                path_->push(a, next.m, next.marks);
                stack_.push_back(next);
            }
            continue;
        }
        if (n.tried == Count)
            dead_.insert(n.key);
        if (!backtrack())
            return fail();
    }
}

Planner::Path Planner::plan(const RunnerMotion& now, int horizon, const std::vector<Action>& hint,
                            long budget) {
    Path path;
    begin(path, now, horizon, hint, budget);
    if (run(LONG_MAX) != Outcome::Found)
        path = {};
    return path;
}

bool Planner::extend(Path& path, const RunnerMotion& now, int horizon, long budget) {
    begin(path, now, horizon, {}, budget);
    return run(LONG_MAX) == Outcome::Found;
}

} // namespace md
