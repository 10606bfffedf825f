#include "player/PlayerCollPoints.hpp"

#include "platform/Compare.hpp"
#include "platform/gfx/Canvas.hpp"
#include "platform/runtime/World.hpp"
#include "player/Player.hpp"
#include "run/Chunk.hpp"
#include "shell/Globals.hpp"

namespace md {

namespace {
// A one-pixel shape at the entity's origin makes every probe a point test.
const Mask& probeMask() {
    static const Mask m = Mask::box(1, 1, 0, 0);
    return m;
}
} // namespace

void PlayerCollPoints::create() {
    setMask(&probeMask());
    G.solidInPlayerTop = G.solidInPlayerBot = 0;
    G.solidInPlayerBelowPlatform = 1;
    G.solidInPlayerBelowPlatformPlusVSpeed = G.solidInBottomLine = G.solidInVSpeed = 0;
    G.solidInfrontTop = G.solidInfrontTopMiddle = G.solidInfrontMiddle = 0;
    G.solidInfrontMiddleBottom = G.solidInfrontBottom = 0;
    G.solidInfrontSlideTop = G.solidInfrontSlideBottom = 0;
    G.solidvSpeedLine = 0;
}

double PlayerCollPoints::frontSum() {
    return G.solidInfrontTop + G.solidInfrontTopMiddle + G.solidInfrontMiddle +
           G.solidInfrontMiddleBottom + G.solidInfrontBottom + G.solidInfrontSlideTop +
           G.solidInfrontSlideBottom;
}

bool PlayerCollPoints::blocked(double px, double py) const {
    return !world().maskFree(probeMask(), px, py);
}

void PlayerCollPoints::marker(Canvas& c, double px, double py, bool isBlocked, bool front) const {
    const double frame = front ? (isBlocked ? 4 : 3) : (isBlocked ? 1 : 0);
    c.sprite({.sprite = "spr_pixel", .frame = frame, .x = px, .y = py});
}

void PlayerCollPoints::draw(Canvas& c) {
    const Player* p = world().find<Player>();
    if (!p)
        return;
    x = p->x, y = p->y;
    const auto& sprites = world().sv.sprites;
    const Sprite& stand = sprites.get("spr_player_mask");
    const Sprite& slideMask = sprites.get("spr_player_slide_mask");
    const double H = stand.height, W = stand.width;
    const double Hs = slideMask.height, Ws = slideMask.width, Xs = slideMask.originX;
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
    probe(G.solidInPlayerBelowPlatformPlusVSpeed, 0, maxPlatformSize + vs, false, gt(vs, 0));

    const bool crosses =
        world().segmentCrosses<Chunk>(x, y + maxPlatformSize, x, y + maxPlatformSize + vs);
    G.solidInBottomLine = crosses ? 1 : 0;
    if (debug)
        c.line(x, y + maxPlatformSize, x, y + maxPlatformSize + vs, 1,
               crosses ? Rgb{255, 0, 0} : Rgb{255, 0, 255});

    probe(G.solidInVSpeed, 0, vs, true);

    if (eq(p->motion.slide, 0)) {
        G.solidInfrontSlideTop = G.solidInfrontSlideBottom = 0;
        probe(G.solidInfrontTop, W / 2, -H, true);
        probe(G.solidInfrontTopMiddle, W / 2, -3 * H / 4, true);
        probe(G.solidInfrontMiddle, W / 2, -H / 2, true);
        probe(G.solidInfrontMiddleBottom, W / 2, -H / 4, true);
        probe(G.solidInfrontBottom, W / 2, 0, true);
    } else {
        G.solidInfrontTop = G.solidInfrontTopMiddle = G.solidInfrontMiddle = 0;
        G.solidInfrontMiddleBottom = G.solidInfrontBottom = 0;
        probe(G.solidInfrontSlideTop, Ws - Xs, -Hs, true);
        probe(G.solidInfrontSlideBottom, Ws - Xs, 0, true);
    }
}

void PlayerCollPoints::fields(FieldVisitor& v) const {
    v.field("maxPlatformSize", maxPlatformSize);
}

} // namespace md
