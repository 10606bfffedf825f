/*
 * Carries the menu from a start request to the run room, one small step per frame, with the
 * progress kept in `m.start`. handleStartRequest raises `startGame`; advanceMenuRunner then plays
 * the smoke animation and raises `flash` at its end, and finishStartSequence counts from there to
 * the room change. The particle handles live in G, so createMenuSmoke has to run before smoke can
 * be emitted.
 */
#include "menu/StartSequence.hpp"

#include "fx/ParticleCatalogue.hpp"
#include "fx/Shake.hpp"
#include "menu/RoomMenu.hpp"
#include "platform/Compare.hpp"
#include "platform/gfx/SpriteBank.hpp"
#include "platform/particles/Particles.hpp"
#include "platform/runtime/World.hpp"
#include "shell/Depths.hpp"
#include "shell/Globals.hpp"
#include "shell/Rooms.hpp"

#include <algorithm>

namespace md {

namespace {
// Menu timers count frames at 60 a second, whatever the real frame rate.
constexpr double kTick = 1.0 / 60;
constexpr double kRequestWait = 1.0 / 30;
constexpr double kSmokeSpeed = 0.5;
constexpr double kStandSpeed = 0.02;
constexpr double kSmokeFrom = 6;
constexpr double kSmokeX = 340, kSmokeY = 832.0 / 3;
constexpr const char* kSmokeSprite = "spr_player_smoke";
} // namespace

void createMenuSmoke(World& w) {
    G.ps = createParticleSystem(w, depth::kParticles);
    pt_smoke_ini(w);
}

// Each handle is reset once freed, so a second call finds kNoParticles rather than a stale handle.
void destroyMenuSmoke(World& w) {
    destroyParticleType(w, G.pt_smoke);
    G.pt_smoke = kNoParticles;
    destroyParticleSystem(w, G.ps);
    G.ps = kNoParticles;
}

void handleStartRequest(RoomMenu& m, bool requested, bool panelVisible) {
    if (!eq(m.start.startGame, 0))
        return;
    // A new request during the wait sets the count back to zero, so the wait runs from the latest
    // one.
    if (requested && eq(G.showUpdateMessage, 0)) {
        m.start.timingStartgame = 1;
        m.start.timeStGm = 0;
    }
    // Comes after the request check, so a visible panel wins over a request made on the same
    // frame.
    if (panelVisible) {
        m.start.timingStartgame = 0;
        m.start.timeStGm = 0;
    }
    if (!eq(m.start.timingStartgame, 1))
        return;
    // The wait counts from the request's own frame: 1/60, 2/60, then past 1/30.
    m.start.timeStGm += kTick;
    if (gt(m.start.timeStGm, kRequestWait)) {
        m.start.startGame = 1;
        m.start.subimg = 0;
    }
}

void playStartSound(RoomMenu& m) {
    if (!eq(m.start.startGame, 1) || !eq(m.start.pssg, 0))
        return;
    m.playSound("snd_runStart", 10);
    m.start.pssg = 1;
}

void fadeLogoForStart(RoomMenu& m) {
    if (eq(m.start.startGame, 1))
        m.logo.alphaLogo = std::max(0.0, m.logo.alphaLogo - m.logo.velocityAlphaLogo);
}

MenuRunnerLook advanceMenuRunner(RoomMenu& m) {
    if (eq(m.start.startGame, 0)) {
        m.start.subimg += kStandSpeed;
        return {"spr_player_stand", m.start.subimg};
    }
    // Drawn from frame 0: the frame is read before it advances.
    const MenuRunnerLook look{kSmokeSprite, m.start.subimg};
    const double last = m.world().services.sprites.get(kSmokeSprite).frames - 1;
    if (lt(m.start.subimg, last))
        m.start.subimg += kSmokeSpeed;
    // Tested after the advance, so `flash` rises on the call that reaches the last frame: with 10
    // frames `last` is 9, met on the 18th call at half a frame each. From then on `subimg` is held
    // there.
    if (ge(m.start.subimg, last)) {
        m.start.subimg = last;
        m.start.flash = 1;
    }
    return look;
}

void finishStartSequence(RoomMenu& m) {
    if (!eq(m.start.flash, 1))
        return;
    m.start.timeToFlashCountDown += kTick;
    if (!gt(m.start.timeToFlashCountDown, m.start.retardFlashAndShake))
        return;
    World& w = m.world();
    // `createShake` is cleared at once because this point is passed again on each frame of the
    // flash count.
    if (eq(m.start.createShake, 1)) {
        w.create<Shake>(0, 0);
        m.start.createShake = 0;
    }
    // The counter is read before it rises, so the run opens ten frames after
    // the shake began.
    if (lt(m.start.alphaFlash, 1)) {
        m.start.alphaFlash += m.start.velAlphaFlash;
        return;
    }
    destroyMenuSmoke(w);
    w.gotoRoom(rm_game);
}

void emitStartSmoke(RoomMenu& m) {
    if (eq(m.start.startGame, 1) && ge(m.start.subimg, kSmokeFrom))
        burstParticles(m.world(), G.ps, G.pt_smoke, kSmokeX, kSmokeY, 1);
}

} // namespace md
