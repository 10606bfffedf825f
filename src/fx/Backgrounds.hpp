#pragma once

#include "platform/gfx/Color.hpp"
#include "platform/runtime/Entity.hpp"

#include <array>

namespace md {

// The run's backdrop: far sky (with its untinted stars), middle and front hills,
// each two tiles drifting left slower than the terrain. With dynamic colours on,
// the hills blend from the menu's greys to a saturated yellow-green and then
// sweep their hues faster the more THC the runner holds.
class Bg : public Entity {
public:
    std::string_view kind() const override { return "bg"; }
    void create() override;
    void step() override;
    void draw(Canvas& c) override;
    void fields(FieldVisitor& v) const override;

    // Tiles: left edges in world pixels and the frames they show.
    double position_sprite_bg_final1 = 0, position_sprite_bg_final2 = 0;
    double position_sprite_bg_middle1 = 0, position_sprite_bg_middle2 = 0;
    double position_sprite_bg_front1 = 0, position_sprite_bg_front2 = 0;
    // Unreported: the frames, picture bookkeeping.
    double image_bg_final1 = 0, image_bg_final2 = 0;
    double image_bg_middle1 = 0, image_bg_middle2 = 0;
    double image_bg_front1 = 0, image_bg_front2 = 0;
    // Fractions of the run speed the layers drift at. Unreported: fixed.
    double velBgFinal = 0.25, velBgMiddle = 0.5, velBgFront = 0.75;

    // Colours: hue, saturation, value on 0..255.
    static constexpr double kFinalStartHue = 56;
    double run_col_spr_bgfinal1 = kFinalStartHue, run_col_spr_bgfinal2 = 255 * 0.38,
           run_col_spr_bgfinal3 = 255;
    double run_col_spr_bgmiddle1 = 0, run_col_spr_bgmiddle2 = 0, run_col_spr_bgmiddle3 = 0;
    double run_col_spr_bgfront1 = 0, run_col_spr_bgfront2 = 0, run_col_spr_bgfront3 = 0;

    // Blend-in: every component steps towards its target until it rounds to it.
    std::array<double, 3> syncColFinal{70, 255, 255};
    std::array<double, 3> syncColMiddle{70, 255, 255 * 0.8};
    std::array<double, 3> syncColFront{70, 255, 255 * 0.6};
    double velSync = 0.9; // unreported: fixed
    std::array<double, 3> reachedFinal{}, reachedMiddle{}, reachedFront{};
    double finalSync = 0, middleSync = 0, frontSync = 0;

    // Cycling: hue speeds follow the smoothed THC.
    double currTHCSoft = 0;
    double velTHCSoft = 5; // unreported: fixed
    double velColFin = 0, velColMid = 0, velColFro = 0;
    // Unreported: the bounds are fixed, the directions show in the hues.
    double maxVelColFin = 0.5, maxVelColMid = 1, maxVelColFro = 2;
    double dirColFin = 1, dirColMid = -1, dirColFro = 1;
    double debugVelCol = 0;
    // The hues sweep between 0 and this, red round to azure, never wrapping.
    double hueBand = 145; // unreported: fixed

    // Unreported: worked out from the hues, for drawing only.
    Rgb tintFinal = kWhite, tintMiddle = kWhite, tintFront = kWhite;

    static constexpr const char* kFinal = "spr_bg_final";
    static constexpr const char* kFinalStars = "spr_bg_final_stars";
    static constexpr const char* kMiddle = "spr_bg_middle";
    static constexpr const char* kFront = "spr_bg_front";

private:
    // One layer's two tiles, as references into the fields above.
    struct Layer {
        const char* sprite;
        double& x1;
        double& x2;
        double& frame1;
        double& frame2;
        double speed;
    };
    // One layer's colour and, once it cycles, its hue's motion.
    struct Tone {
        std::array<double*, 3> hsv;
        const std::array<double, 3>& target;
        std::array<double, 3>& reached;
        double& sync;
        double& vel;
        double maxVel;
        double& dir;
    };
    std::array<Layer, 3> layers();
    std::array<Tone, 3> tones();

    void scroll(const Layer& l);
    double randomFrame(const char* sprite);
    void updateColours();
    void updateTints();
    void blendIn(const Tone& t);
    void cycle(const Tone& t, double thcCeiling);
    void drawLayer(Canvas& c, const Layer& l, const char* sprite, Rgb tint) const;
};

} // namespace md
