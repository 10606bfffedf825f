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

void destroyMenuSmoke(World& w) {
    destroyParticleType(w, G.pt_smoke);
    G.pt_smoke = kNoParticles;
    destroyParticleSystem(w, G.ps);
    G.ps = kNoParticles;
}

void handleStartRequest(RoomMenu& m, bool requested, bool panelVisible) {
    if (!eq(m.startGame, 0))
        return;
    if (requested && eq(G.showUpdateMessage, 0)) {
        m.timingStartgame = 1;
        m.timeStGm = 0;
    }
    if (panelVisible) {
        m.timingStartgame = 0;
        m.timeStGm = 0;
    }
    if (!eq(m.timingStartgame, 1))
        return;
    // The wait counts from the request's own frame: 1/60, 2/60, then past 1/30.
    m.timeStGm += kTick;
    if (gt(m.timeStGm, kRequestWait)) {
        m.startGame = 1;
        m.subimg = 0;
    }
}

void playStartSound(RoomMenu& m) {
    if (!eq(m.startGame, 1) || !eq(m.pssg, 0))
        return;
    m.playSound("snd_runStart", 10);
    m.pssg = 1;
}

void fadeLogoForStart(RoomMenu& m) {
    if (eq(m.startGame, 1))
        m.alphaLogo = std::max(0.0, m.alphaLogo - m.velocityAlphaLogo);
}

MenuRunnerLook advanceMenuRunner(RoomMenu& m) {
    if (eq(m.startGame, 0)) {
        m.subimg += kStandSpeed;
        return {"spr_player_stand", m.subimg};
    }
    // Drawn from frame 0: the frame is read before it advances.
    const MenuRunnerLook look{kSmokeSprite, m.subimg};
    const double last = m.world().sv.sprites.get(kSmokeSprite).frames - 1;
    if (lt(m.subimg, last))
        m.subimg += kSmokeSpeed;
    if (ge(m.subimg, last)) {
        m.subimg = last;
        m.flash = 1;
    }
    return look;
}

void finishStartSequence(RoomMenu& m) {
    if (!eq(m.flash, 1))
        return;
    m.timeToFlashCountDown += kTick;
    if (!gt(m.timeToFlashCountDown, m.retardFlashAndShake))
        return;
    World& w = m.world();
    if (eq(m.createShake, 1)) {
        w.create<Shake>(0, 0);
        m.createShake = 0;
    }
    // The counter is read before it rises, so the run opens ten frames after
    // the shake began.
    if (lt(m.alphaFlash, 1)) {
        m.alphaFlash += m.velAlphaFlash;
        return;
    }
    destroyMenuSmoke(w);
    w.gotoRoom(rm_game);
}

void emitStartSmoke(RoomMenu& m) {
    if (eq(m.startGame, 1) && ge(m.subimg, kSmokeFrom))
        burstParticles(m.world(), G.ps, G.pt_smoke, kSmokeX, kSmokeY, 1);
}

} // namespace md
