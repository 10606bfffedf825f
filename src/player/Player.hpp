#pragma once

#include "fx/HitFlashes.hpp"
#include "platform/runtime/Entity.hpp"
#include "player/RunnerMotion.hpp"
#include "player/ThcMeter.hpp"
#include "player/Trail.hpp"

#include <string>

namespace md {

// The runner. It never moves sideways: the world scrolls into it. Its motion
// rules live in `motion`; this kind ties them to the world, picks its picture,
// and draws its trails.
class Player : public Entity {
public:
    std::string_view kind() const override { return "player"; }
    void create() override;
    void step() override;
    void timer(int n) override;
    void endStep() override;
    void draw(Canvas& c) override;
    void fields(FieldVisitor& v) const override;

    RunnerMotion motion;
    ThcMeter meter;

    // Picture: what is shown, then unreported, its animation's bookkeeping.
    std::string spriteIndex;
    double imageIndex = 0;
    double imageSpeed = 0;
    std::string runSprite;
    double velrunspr1 = 0.25, velrunspr2 = 0.25;
    std::string slideSprite;
    double imageIndexJumping = 0, velImageJumping = 0.35;
    double slowFallImage = 0, velSpriteSlowFall = 0.65, velSpriteSlowFallAft = 0.3;
    double fastFallImage = 0, velSpriteSlideFastFall = 0.9;

    // Hues. Unreported: for drawing only.
    double colChange = 0, generalVel = 0.02;
    double velCol1r = 1, velCol2r = 1, velCol3r = 1, velCol4r = 1;
    double datCol1_1 = 0, datCol2_1 = 0, datCol3_1 = 0, datCol4_1 = 0;
    double datCol1_2 = 180, datCol1_3 = 220, datCol2_2 = 225, datCol2_3 = 255;
    double datCol3_2 = 225, datCol3_3 = 255, datCol4_2 = 180, datCol4_3 = 220;

    // Trails. Unreported: for drawing only.
    Trail posFade;
    double freezeNumb = 10, qrFad = 0, velPicFade = 30, sepToPlayerEffVel = 2, fadeVelFade = 0.08;
    Trail posFF;
    double freezeNumbFF = 10, qrFF = 0, qFF = 0, velPicFF = 45, sepToPlayerEffFFVel = 0;
    double fadeVelFF = 0.1, timeAfterFF = 1, timingAfterFF = 0;

    // Names of the runner's pictures.
    static constexpr const char* kRunA = "spr_player_run";
    static constexpr const char* kRunB = "spr_player_run2";
    static constexpr const char* kSlideA = "spr_player_slide";
    static constexpr const char* kSlideB = "spr_player_slide2";

    // The collision shape in use: standing or sliding.
    const Mask& shape() const { return motion.shape(); }
    // Drawn only: the bright pictures of what was just hit.
    HitFlashes& flashes() { return flashes_; }

private:
    void developerToggles();
    void poseImage();
    void applyEvents(const RunnerMotion::Events& ev);
    void updateHues();
    void drawTrails(Canvas& c);
    double frames(std::string_view sprite) const;
    bool slideSoundOn_ = false;
    // Drawn only, never reported.
    HitFlashes flashes_;
    Squash squash_;
    double drawnX_ = 0, drawnY_ = 0;
    bool drawnAlive_ = true;
};

} // namespace md
