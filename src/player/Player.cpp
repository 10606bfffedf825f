/*
 * Carries the runner through a frame. step loads the position and the shared G.vSpeed into motion,
 * lets the movement rules and the THC meter act, picks the picture, then writes the results back
 * before acting on the events the rules raised. draw works from what step left, and updates the
 * bar's length, fade and hues before the HUD reads them. Past pictures go into two rings of slots,
 * one filled by timer 0, the other while drawing a fast fall.
 */
#include "player/Player.hpp"

#include "fx/ParticleEmitters.hpp"
#include "platform/Compare.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/gfx/Canvas.hpp"
#include "platform/input/Input.hpp"
#include "platform/runtime/Fields.hpp"
#include "platform/runtime/World.hpp"
#include "player/PlayerCollPoints.hpp"
#include "player/PlayerHud.hpp"
#include "run/RoomGame.hpp"
#include "run/RunSound.hpp"
#include "shell/Depths.hpp"
#include "shell/Globals.hpp"

#include <cmath>

namespace md {

double Player::frames(std::string_view sprite) const {
    return world().services.sprites.get(sprite).frames;
}

void Player::create() {
    depth = depth::kRunner;
    const auto& sprites = world().services.sprites;
    // A fresh RunnerMotion has no standing mask, and shape() dereferences it, so the masks are set
    // before anything tests for ground.
    motion = RunnerMotion{};
    motion.x = x, motion.y = y;
    motion.standMask = &sprites.get("spr_player_mask").mask;
    motion.slideMask = &sprites.get("spr_player_slide_mask").mask;
    motion.slideFrames = frames(kSlideA);
    // The landing snap may search one mask height past the room's bottom: a 200-high room with a
    // 20-high mask gives 220.
    motion.bottomLimit = world().roomHeight() + sprites.get("spr_player_mask").height;
    setMask(motion.standMask);
    // step reads the speed back from this global, so a value left here would carry into the new
    // runner.
    G.vSpeed = 0;
    G.death = 0;
    G.currentTHC = 1500;
    G.toAddTHC = 0;
    G.addBonusComboValue = 0;
    meter = ThcMeter{};
    world().create<PlayerCollPoints>(0, 0);

    runSprite = kRunA;
    slideSprite = kSlideA;
    spriteIndex = runSprite;
    imageSpeed = velrunspr1;
    auto& rnd = world().random().game;
    velCol1r = rnd.real(0.9, 1.1);
    velCol2r = rnd.real(0.9, 1.1);
    velCol3r = rnd.real(0.9, 1.1);
    velCol4r = rnd.real(0.9, 1.1);
    setTimer(0, 2);
}

void Player::step() {
    motion.x = x, motion.y = y;
    motion.vSpeed = G.vSpeed;
    // The mapper runs after the runner, so these are last frame's flags.
    const RunnerInput in{truthy(G.control_click_keep), truthy(G.control_leftSide_keep)};
    RunnerMotion::Events ev;
    if (eq(G.death, 0)) {
        const RoomGame* game = world().find<RoomGame>();
        const bool panning = game && ne(game->camVel, 0);
        motion.move(WorldGround(world()), in, panning, ev);
    }
    developerToggles();
    // Combo THC is paid out first, so drain raises maxTHC, takes the loss and applies the cap in
    // the same step.
    meter.comboUpdate();
    meter.drain();
    if (lt(motion.x, 0))
        motion.x = 0;
    // Runs after move, which may have just set slide, and before setMask, since it decides whether
    // shape() is the slide mask. move itself tested with the shape left by the previous step.
    motion.slideState(in, ev);
    setMask(&motion.shape());
    poseImage();
    x = motion.x, y = motion.y;
    G.vSpeed = motion.vSpeed;
    applyEvents(ev);
}

void Player::developerToggles() {
    const Input& in = world().services.input;
    if (in.pressed(Key::R)) {
        const bool showing = spriteIndex == runSprite;
        runSprite = runSprite == kRunA ? kRunB : kRunA;
        if (showing)
            spriteIndex = runSprite;
    }
    imageSpeed = runSprite == kRunA ? velrunspr1 : velrunspr2;
    if (in.pressed(Key::F))
        slideSprite = slideSprite == kSlideA ? kSlideB : kSlideA;
}

// Later blocks override earlier ones: run, jump or slide first, then glide, then fast fall. Poses
// that set imageIndex themselves also set imageSpeed to 0, or endStep would add to it.
void Player::poseImage() {
    const bool sliding = eq(motion.slide, 1);
    const bool gliding = eq(motion.slowFalling, 1);
    const bool fastFalling = eq(motion.fastFalling, 1);
    if (!sliding) {
        if (eq(motion.vSpeed, 0)) {
            // The index restarts only on a change of picture; resetting it each step would hold
            // the run at its first frame.
            if (spriteIndex != runSprite)
                spriteIndex = runSprite, imageIndex = 0;
            imageSpeed = runSprite == kRunA ? velrunspr1 : velrunspr2;
            imageIndexJumping = 0;
        } else {
            spriteIndex = "spr_player_jump";
            imageSpeed = 0;
            imageIndex = imageIndexJumping;
            imageIndexJumping += velImageJumping;
        }
    }
    if (sliding && !gliding && !fastFalling) {
        spriteIndex = slideSprite;
        imageSpeed = 0;
        imageIndex = motion.slideImage;
    }
    if (gliding) {
        imageSpeed = 0;
        // With 6 frames this is round(4.35) = 4: the index climbs by 0.65 to 3.9, and the next
        // step, which would reach 4.55, switches to the second sprite at 4.2. The index carries on
        // across the switch instead of restarting.
        const double firstPhaseEnd =
            std::round(frames("spr_player_slowFall") - 1 - velSpriteSlowFall);
        if (lt(slowFallImage + velSpriteSlowFall, firstPhaseEnd)) {
            spriteIndex = "spr_player_slowFall";
            slowFallImage += velSpriteSlowFall;
        } else {
            spriteIndex = "spr_player_slowFallAft";
            slowFallImage += velSpriteSlowFallAft;
            // Streaks off the glider's tail.
            if (eq(G.death, 0) && eq(G.confShaders, 1)) {
                const double Ha = world().services.sprites.get("spr_player_slowFallAft").height;
                const double top = world().view().top + motion.y - Ha;
                emitParticles(world(), G.pt_slowFall, motion.x - 6, top + 5, 2);
                emitParticles(world(), G.pt_slowFall, motion.x - 6, top + 7, 2);
                emitParticles(world(), G.pt_slowFall, motion.x - 5, top + 9, 2);
            }
        }
        imageIndex = slowFallImage;
    } else {
        slowFallImage = 0;
    }
    if (fastFalling) {
        spriteIndex = "spr_player_bomb";
        imageSpeed = 0;
        imageIndex = fastFallImage;
        // With 6 frames the limit is 4.1: the index shows 0, 0.9 and so on up to 4.5, then holds
        // there, short of the last index, 5.
        if (lt(fastFallImage, frames("spr_player_bomb") - 1 - velSpriteSlideFastFall))
            fastFallImage += velSpriteSlideFastFall;
    } else {
        fastFallImage = 0;
    }
}

void Player::applyEvents(const RunnerMotion::Events& ev) {
    if (ev.jumpSound)
        playRunEffect(world(), "snd_jump", 0.7, 1.3, 1, true);
    if (ev.slideParticle && eq(G.confShaders, 1))
        emitParticles(world(), G.pt_slide, motion.x - 3.5, world().view().top + motion.y - 0.2, 1);
    if (ev.slideSound) {
        playRunEffect(world(), "snd_slide", 0.7, 1.3, 5, false);
        slideSoundOn_ = true;
    }
    // slideStop is raised on each step without a slide; the flag limits the stop call to one per
    // started sound.
    if (ev.slideStop && slideSoundOn_) {
        world().services.audio.stop("snd_slide");
        slideSoundOn_ = false;
    }
}

void Player::timer(int n) {
    if (n != 0)
        return;
    // Rearmed before the phaseHard test, so the timer keeps running and the trail can begin
    // whenever that phase does.
    setTimer(0, 2);
    if (!eq(G.phaseHard, 1))
        return;
    // Runs 0 to 10 and wraps onto the oldest picture, so slots needs at least 11 entries.
    qrFad = qrFad >= freezeNumb ? 0 : qrFad + 1;
    posFade.slots[static_cast<size_t>(qrFad)] = {x - sepToPlayerEffVel, y, 1, imageIndex,
                                                 spriteIndex};
}

void Player::endStep() {
    imageIndex += imageSpeed;
}

// Gives each corner of the bar its own hue, a third of the 0 to 255 range apart, swinging at its
// own speed, or fixed at the base when confDinColors is off.
void Player::updateHues() {
    const double base[4] = {0, 85, 170, 255};
    const double speed[4] = {velCol1r, velCol2r, velCol3r, velCol4r};
    double* hue[4] = {&datCol1_1, &datCol2_1, &datCol3_1, &datCol4_1};
    for (int k = 0; k < 4; ++k)
        *hue[k] = eq(G.confDinColors, 1) ? oscillatingHue(speed[k], colChange, base[k]) : base[k];
}

void Player::drawTrails(Canvas& c) {
    if (eq(G.phaseHard, 1)) {
        posFade.drift(G.currHotVel, fadeVelFade);
        posFade.draw(c);
    }
    const bool fastFalling = eq(motion.fastFalling, 1);
    // After a fast fall the trail is still drawn until timingAfterFF runs out, 60 draws from its
    // start of 1.
    if (!fastFalling && !gt(timingAfterFF, 0))
        return;
    if (fastFalling) {
        timingAfterFF = timeAfterFF;
        qFF += 1;
        // 60 / 45 is about 1.33 and qFF grows by 1, so the ring moves on at every second draw. The
        // draw between overwrites the current slot with the newest picture.
        if (ge(qFF, 60 / velPicFF)) {
            qrFF = qrFF >= freezeNumbFF ? 0 : qrFF + 1;
            qFF = 0;
        }
        posFF.slots[static_cast<size_t>(qrFF)] = {x - sepToPlayerEffFFVel, y, 0.85, imageIndex,
                                                  spriteIndex};
    } else {
        timingAfterFF -= 1.0 / 60;
    }
    posFF.drift(G.currHotVel, fadeVelFF);
    posFF.draw(c);
}

void Player::draw(Canvas& c) {
    const bool alive = eq(G.death, 0);
    // The hit: the runner's last picture where it was, bright, before it is gone.
    if (drawnAlive_ && !alive)
        flashes_.add(spriteIndex, imageIndex, drawnX_, drawnY_, 1);
    squash_.see(motion.vSpeed, alive);
    c.sprite({.sprite = spriteIndex,
              .frame = imageIndex,
              .x = x,
              .y = y,
              .xscale = squash_.xscale(),
              .yscale = squash_.yscale()});
    // Stored after the flash test, so on the draw that first sees the death these still hold the
    // previous draw's place, and later draws add no second flash.
    drawnAlive_ = alive, drawnX_ = x, drawnY_ = y;
    flashes_.draw(c, G.currHotVel);
    colChange += generalVel;
    // The hues only colour the THC bar.
    if (c.keepsCalls())
        updateHues();
    meter.updateBarLength();
    if (eq(G.death, 0))
        meter.fadeIn();
    drawPlayerHud(c, *this);
    drawTrails(c);
}

namespace {

// The motion's and the meter's state first, then the picture.
constexpr auto kFields = fieldTable<Player>({
    field<&Player::motion, &RunnerMotion::vSpeed>("vSpeed"),
    field<&Player::motion, &RunnerMotion::jump>("jump"),
    field<&Player::motion, &RunnerMotion::JumpTime>("JumpTime"),
    field<&Player::motion, &RunnerMotion::delFallTime>("delFallTime"),
    field<&Player::motion, &RunnerMotion::slowFalling>("slowFalling"),
    field<&Player::motion, &RunnerMotion::fastFalling>("fastFalling"),
    field<&Player::motion, &RunnerMotion::slide>("slide"),
    field<&Player::motion, &RunnerMotion::varGrav>("varGrav"),
    field<&Player::motion, &RunnerMotion::relClickKeep>("relClickKeep"),
    field<&Player::motion, &RunnerMotion::relContDown>("relContDown"),
    field<&Player::motion, &RunnerMotion::slideTimer>("slideTimer"),
    field<&Player::motion, &RunnerMotion::slideImage>("slideImage"),
    field<&Player::motion, &RunnerMotion::iniBackSlide>("iniBackSlide"),
    field<&Player::meter, &ThcMeter::combo>("combo"),
    field<&Player::meter, &ThcMeter::timeCombo>("timeCombo"),
    field<&Player::meter, &ThcMeter::comboValue>("comboValue"),
    field<&Player::meter, &ThcMeter::bonusCombo>("bonusCombo"),
    field<&Player::meter, &ThcMeter::combosValues>("combosValues"),
    field<&Player::meter, &ThcMeter::finalAddTHC>("finalAddTHC"),
    field<&Player::meter, &ThcMeter::currLength>("currLength"),
    field<&Player::meter, &ThcMeter::maxTHC>("maxTHC"),
    field<&Player::spriteIndex>("sprite"),
    field<&Player::imageIndex>("imageIndex"),
});

} // namespace

// Hands the visitor only what kFields lists; hues, trails and tunings stay out.
void Player::fields(FieldVisitor& v) const {
    visitFields(*this, kFields, v);
}

} // namespace md
