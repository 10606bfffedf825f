/*
 * Tests points around the runner against the ground and leaves each answer as 0 or 1 in G, where
 * frontSum adds up the front ones. Each draw follows the player's position and probes the front
 * points of its current pose. Code that runs before the next draw therefore reads the flags of the
 * last one. Debug mode adds markers without changing a flag.
 */
#include "player/PlayerCollPoints.hpp"

#include "platform/Compare.hpp"
#include "platform/gfx/Canvas.hpp"
#include "platform/runtime/Fields.hpp"
#include "platform/runtime/World.hpp"
#include "player/FrontProbes.hpp"
#include "player/Player.hpp"
#include "run/Chunk.hpp"
#include "shell/Globals.hpp"

#include <span>

namespace md {

void PlayerCollPoints::create() {
    setMask(&Mask::point());
    shapes_ = runnerShapes(world().services.sprites);
    // The flags live in G and outlast this entity, so old answers are cleared before the first
    // draw sets new ones.
    resetGlobals(Globals::Probes);
}

// Since the unused pose's flags are 0, the sum reaches at most 5 standing and 2 sliding. A slide
// therefore needs both its points blocked to count as a wall, a standing runner two of five.
double PlayerCollPoints::frontSum() {
    return G.solidInfrontTop + G.solidInfrontTopMiddle + G.solidInfrontMiddle +
           G.solidInfrontMiddleBottom + G.solidInfrontBottom + G.solidInfrontSlideTop +
           G.solidInfrontSlideBottom;
}

bool PlayerCollPoints::blocked(double px, double py) const {
    // A point placed as a one-pixel mask meets a solid exactly where the point
    // test finds one, at a fraction of the cost.
    return world().pointInSolid(px, py);
}

void PlayerCollPoints::marker(Canvas& c, double px, double py, bool isBlocked, bool front) const {
    const double frame = front ? (isBlocked ? 4 : 3) : (isBlocked ? 1 : 0);
    c.sprite({.sprite = "spr_pixel", .frame = frame, .x = px, .y = py});
}

void PlayerCollPoints::draw(Canvas& c) {
    const Player* p = world().find<Player>();
    // Without a player the flags keep their last values.
    if (!p)
        return;
    x = p->x, y = p->y;
    const RunnerShapes& shapes = shapes_;
    const double H = shapes.standHeight;
    const double vs = G.vSpeed;
    const bool debug = eq(G.showDebugInfo, 1);

    // One probe: sets its flag and, in debug mode, draws its marker.
    auto probe = [&](double& flag, double dx, double dy, bool front, bool showMarker = true) {
        const bool b = blocked(x + dx, y + dy);
        flag = b ? 1 : 0;
        if (debug && showMarker)
            marker(c, x + dx, y + dy, b, front);
    };
    probe(G.solidInPlayerTop, 0, -H, false);
    probe(G.solidInPlayerBot, 0, 0, false);
    probe(G.solidInPlayerBelowPlatform, 0, maxPlatformSize, false);
    // At a speed of 2 this looks 7 below the runner. The flag is set at any speed; only the marker
    // waits for a fall.
    probe(G.solidInPlayerBelowPlatformPlusVSpeed, 0, maxPlatformSize + vs, false, gt(vs, 0));

    // The line catches a chunk lying between the two points probed above. At a speed of -3 it runs
    // upward, from y + 5 to y + 2.
    const bool crosses =
        world().segmentCrosses<Chunk>(x, y + maxPlatformSize, x, y + maxPlatformSize + vs);
    G.solidInBottomLine = crosses ? 1 : 0;
    if (debug)
        c.line(x, y + maxPlatformSize, x, y + maxPlatformSize + vs, 1,
               crosses ? Rgb{255, 0, 0} : Rgb{255, 0, 255});

    // Passing true for front only picks the marker's frames; this flag is not part of frontSum.
    probe(G.solidInVSpeed, 0, vs, true);

    // The front flags of the pose in use are probed; the other pose's read 0.
    double* standing[] = {&G.solidInfrontTop, &G.solidInfrontTopMiddle, &G.solidInfrontMiddle,
                          &G.solidInfrontMiddleBottom, &G.solidInfrontBottom};
    double* sliding[] = {&G.solidInfrontSlideTop, &G.solidInfrontSlideBottom};
    const bool slide = eq(p->motion.slide, 1);
    for (double* flag : slide ? std::span<double*>(standing) : std::span<double*>(sliding))
        *flag = 0;
    // Flags and points pair up by index, so both lists must keep the same order.
    auto probeFront = [&](std::span<double*> flags, const auto& points) {
        for (size_t i = 0; i < flags.size(); ++i)
            probe(*flags[i], points[i].dx, points[i].dy, true);
    };
    if (slide)
        probeFront(sliding, slidingFront(shapes));
    else
        probeFront(standing, standingFront(shapes));
}

namespace {

constexpr auto kFields = fieldTable<PlayerCollPoints>({
    field<&PlayerCollPoints::maxPlatformSize>("maxPlatformSize"),
});

} // namespace

void PlayerCollPoints::fields(FieldVisitor& v) const {
    visitFields(*this, kFields, v);
}

} // namespace md
