/*
 * Scrolls a three-layer backdrop and shifts its colours during a run. Each layer is a pair of
 * tiles that leapfrog as step moves them left. Colours advance in draw instead: the tones first
 * blend to their targets, and once all three have settled, their hues swing back and forth at a
 * speed tied to currTHCSoft. Layers and tones gather separately named fields into references, so
 * shared loops change the very fields that get reported.
 */
#include "fx/Backgrounds.hpp"

#include "platform/Compare.hpp"
#include "platform/gfx/Canvas.hpp"
#include "platform/gfx/SpriteBank.hpp"
#include "platform/runtime/Fields.hpp"
#include "platform/runtime/World.hpp"
#include "shell/Depths.hpp"
#include "shell/Globals.hpp"
#include "shell/ThcCeiling.hpp"

#include <cmath>

namespace md {

// Each Layer refers to this object's own fields, so writing through a const Layer still moves the
// tiles, and the array must not outlive the Bg.
std::array<Bg::Layer, 3> Bg::layers() {
    return {{
        {kFinal, position_sprite_bg_final1, position_sprite_bg_final2, image_bg_final1,
         image_bg_final2, velBgFinal},
        {kMiddle, position_sprite_bg_middle1, position_sprite_bg_middle2, image_bg_middle1,
         image_bg_middle2, velBgMiddle},
        {kFront, position_sprite_bg_front1, position_sprite_bg_front2, image_bg_front1,
         image_bg_front2, velBgFront},
    }};
}

std::array<Bg::Tone, 3> Bg::tones() {
    return {{
        {{&run_col_spr_bgfinal1, &run_col_spr_bgfinal2, &run_col_spr_bgfinal3},
         syncColFinal,
         reachedFinal,
         finalSync,
         velColFin,
         maxVelColFin,
         dirColFin},
        {{&run_col_spr_bgmiddle1, &run_col_spr_bgmiddle2, &run_col_spr_bgmiddle3},
         syncColMiddle,
         reachedMiddle,
         middleSync,
         velColMid,
         maxVelColMid,
         dirColMid},
        {{&run_col_spr_bgfront1, &run_col_spr_bgfront2, &run_col_spr_bgfront3},
         syncColFront,
         reachedFront,
         frontSync,
         velColFro,
         maxVelColFro,
         dirColFro},
    }};
}

void Bg::create() {
    depth = depth::kBackground;
    for (const Layer& l : layers()) {
        l.x1 = world().view().left;
        l.x2 = world().services.sprites.get(l.sprite).width;
        l.frame1 = 0;
        l.frame2 = randomFrame(l.sprite);
    }
    // The hills start from the menu's palette, so the run opens on the backdrop
    // the menu showed.
    run_col_spr_bgmiddle1 = G.col_spr_bgmiddle1;
    run_col_spr_bgmiddle2 = G.col_spr_bgmiddle2;
    run_col_spr_bgmiddle3 = G.col_spr_bgmiddle3;
    run_col_spr_bgfront1 = G.col_spr_bgfront1;
    run_col_spr_bgfront2 = G.col_spr_bgfront2;
    run_col_spr_bgfront3 = G.col_spr_bgfront3;
}

void Bg::step() {
    for (const Layer& l : layers())
        scroll(l);
}

// With width 100, left 0 and drift 5, tiles at -100 and 0 become 0 - 5 + 100 = 95 and -5; tile 2's
// right edge is then 95, so no gap opens.
void Bg::scroll(const Layer& l) {
    const double width = world().services.sprites.get(l.sprite).width;
    const double left = world().view().left;
    const double drift = G.currHotVel * l.speed;
    // Tile 2 has not moved yet when tile 1 goes round, so tile 1 lands where
    // tile 2's right edge will be once it has.
    if (le(l.x1 + width, left)) {
        l.x1 = l.x2 - drift + width;
        l.frame1 = randomFrame(l.sprite);
    } else {
        l.x1 -= drift;
    }
    if (le(l.x2 + width, left)) {
        // Tile 1 has already moved in this step, so its right edge is final and no drift is taken
        // off.
        l.x2 = l.x1 + width;
        l.frame2 = randomFrame(l.sprite);
    } else {
        l.x2 -= drift;
    }
}

double Bg::randomFrame(const char* sprite) {
    const int frames = world().services.sprites.get(sprite).frames;
    // Taken from the game's random stream, so one call more or less can change the numbers that
    // follow, and with them a replay.
    return static_cast<double>(world().random().game.integer(frames - 1));
}

void Bg::draw(Canvas& c) {
    // Runs before the early return because the colours and speeds are reported fields: skipping
    // pictures must not change a report.
    updateColours();
    // The tints and the layers are only ever seen.
    if (!c.keepsCalls())
        return;
    updateTints();
    const auto l = layers();
    drawLayer(c, l[0], kFinal, tintFinal);
    // The stars share the far layer's positions and frames, so the two move as one.
    drawLayer(c, l[0], kFinalStars, kWhite);
    drawLayer(c, l[1], kMiddle, tintMiddle);
    drawLayer(c, l[2], kFront, tintFront);
}

void Bg::updateColours() {
    if (!eq(G.confDinColors, 1))
        return;
    const auto t = tones();
    // One unsettled tone keeps all three in the blending phase; tones that have arrived hold their
    // colour meanwhile.
    if (eq(finalSync, 0) || eq(middleSync, 0) || eq(frontSync, 0)) {
        for (const Tone& tone : t)
            blendIn(tone);
    } else {
        // A death freezes currTHCSoft while the hues go on at the last speed. Otherwise it moves
        // one step towards currentTHC without clamping, so it ends up swinging around it: with a
        // step of 0.1 and a target of 2, it goes from 2 to 2.1 and back.
        if (eq(G.death, 0))
            currTHCSoft += gt(currTHCSoft, G.currentTHC) ? -velTHCSoft : velTHCSoft;
        debugVelCol = 1;
        for (const Tone& tone : t)
            cycle(tone, kMaxCurrentTHC);
    }
}

void Bg::updateTints() {
    // The far layer's tint comes from the globals in both cases; the other two use the menu's
    // palette while moving colours are off.
    tintFinal = G.ColorBgFinalNotSelOptCol;
    if (!eq(G.confDinColors, 1)) {
        tintMiddle = hsv(G.col_spr_bgmiddle1, G.col_spr_bgmiddle2, G.col_spr_bgmiddle3);
        tintFront = hsv(G.col_spr_bgfront1, G.col_spr_bgfront2, G.col_spr_bgfront3);
        return;
    }
    tintMiddle = hsv(run_col_spr_bgmiddle1, run_col_spr_bgmiddle2, run_col_spr_bgmiddle3);
    tintFront = hsv(run_col_spr_bgfront1, run_col_spr_bgfront2, run_col_spr_bgfront3);
}

void Bg::blendIn(const Tone& t) {
    // With a step of 0.9 and a target of 12, 10 goes to 10.9 and then 11.8; the third call finds
    // that both round to 12 and sets the flag. The value stays at 11.8.
    for (size_t k = 0; k < 3; ++k) {
        double& v = *t.hsv[k];
        // Compared as whole numbers: a step of 0.9 always lands within half a
        // unit of its target, so every component settles.
        if (ne(std::round(v), std::round(t.target[k])))
            v += gt(v, t.target[k]) ? -velSync : velSync;
        else
            t.reached[k] = 1;
    }
    if (eq(t.reached[0], 1) && eq(t.reached[1], 1) && eq(t.reached[2], 1))
        t.sync = 1;
}

void Bg::cycle(const Tone& t, double thcCeiling) {
    double& hue = *t.hsv[0];
    // A currTHCSoft of 25 under a ceiling of 100 gives a quarter of maxVel.
    t.vel = currTHCSoft * t.maxVel / thcCeiling;
    // With a maxVel of 2 the hue turns upwards below 3, and from 3 the largest step down reaches
    // 1, so it stays inside the band while currTHCSoft lies between 0 and the ceiling. Between the
    // margins the direction is kept.
    if (lt(hue, t.maxVel * 1.5))
        t.dir = 1;
    else if (gt(hue, hueBand - t.maxVel * 1.5))
        t.dir = -1;
    hue += t.vel * t.dir;
}

void Bg::drawLayer(Canvas& c, const Layer& l, const char* sprite, Rgb tint) const {
    const double top = world().view().top;
    c.sprite({.sprite = sprite, .frame = l.frame1, .x = l.x1, .y = top, .tint = tint});
    c.sprite({.sprite = sprite, .frame = l.frame2, .x = l.x2, .y = top, .tint = tint});
}

namespace {

// The trace and the JSON report print these names and the overlay's rows look them up, so renaming
// an entry affects all three. Tile frames, tints and hue directions are not listed and stay out of
// reports.
constexpr auto kFields = fieldTable<Bg>({
    field<&Bg::position_sprite_bg_final1>("position_sprite_bg_final1"),
    field<&Bg::position_sprite_bg_final2>("position_sprite_bg_final2"),
    field<&Bg::position_sprite_bg_middle1>("position_sprite_bg_middle1"),
    field<&Bg::position_sprite_bg_middle2>("position_sprite_bg_middle2"),
    field<&Bg::position_sprite_bg_front1>("position_sprite_bg_front1"),
    field<&Bg::position_sprite_bg_front2>("position_sprite_bg_front2"),
    field<&Bg::run_col_spr_bgfinal1>("run_col_spr_bgfinal1"),
    field<&Bg::run_col_spr_bgfinal2>("run_col_spr_bgfinal2"),
    field<&Bg::run_col_spr_bgfinal3>("run_col_spr_bgfinal3"),
    field<&Bg::run_col_spr_bgmiddle1>("run_col_spr_bgmiddle1"),
    field<&Bg::run_col_spr_bgmiddle2>("run_col_spr_bgmiddle2"),
    field<&Bg::run_col_spr_bgmiddle3>("run_col_spr_bgmiddle3"),
    field<&Bg::run_col_spr_bgfront1>("run_col_spr_bgfront1"),
    field<&Bg::run_col_spr_bgfront2>("run_col_spr_bgfront2"),
    field<&Bg::run_col_spr_bgfront3>("run_col_spr_bgfront3"),
    field<&Bg::finalSync>("finalSync"),
    field<&Bg::middleSync>("middleSync"),
    field<&Bg::frontSync>("frontSync"),
    field<&Bg::currTHCSoft>("currTHCSoft"),
    field<&Bg::velColFin>("velColFin"),
    field<&Bg::velColMid>("velColMid"),
    field<&Bg::velColFro>("velColFro"),
    field<&Bg::debugVelCol>("debugVelCol"),
});

} // namespace

void Bg::fields(FieldVisitor& v) const {
    visitFields(*this, kFields, v);
}

} // namespace md
