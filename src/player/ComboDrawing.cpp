/*
 * Draws the combo multiplier near the view's bottom right corner and advances its animation, one
 * step per draw call. The runner's meter supplies the values. A shown number chases the real one,
 * while a raised bonus starts a second, shrinking text whose end turns the multiplier yellow. The
 * state moves on inside draw itself, so skipping a draw also delays the count, the zoom and the
 * end sound.
 */
#include "player/ComboDrawing.hpp"

#include "platform/Compare.hpp"
#include "platform/gfx/Canvas.hpp"
#include "platform/runtime/Fields.hpp"
#include "platform/runtime/World.hpp"
#include "player/Player.hpp"
#include "run/RunSound.hpp"
#include "shell/Depths.hpp"
#include "shell/Globals.hpp"
#include "shell/NumberText.hpp"

#include <string>

namespace md {

namespace {

// The combo's colours sit on changing hills (green on green hills); an ink ring one
// text pixel wide underneath keeps them readable on any backdrop.
constexpr Rgb kInk{13, 11, 26};

} // namespace

void ComboDrawing::create() {
    depth = depth::kHud;
}

void ComboDrawing::draw(Canvas& c) {
    Player* p = world().find<Player>();
    if (!p || !eq(G.death, 0))
        return;
    ThcMeter& m = p->meter;
    const View& v = world().view();
    const double px = v.left + v.width - 32, py = v.height - 20;

    // The step is fixed once per change: with the defaults a gap of 6 is divided by 60 * (1 - 0.5)
    // = 30, giving 0.2 a draw.
    if (ne(m.combosValues, calculateUploads)) {
        calculateUploads = m.combosValues;
        // Counts up over about half a second.
        velChangeInfoComboShow =
            (m.combosValues - infoCombosShow) /
            (timesThatTheComboShowedIsIncreasedOnScreen * (1 - timeWithFinalValueOnScreen));
    }
    // The jittered step can overshoot; the next draw then snaps to the exact value. A drop in the
    // value snaps at once too.
    if (lt(infoCombosShow, m.combosValues))
        infoCombosShow +=
            world().random().visual.real(velChangeInfoComboShow - variarionVelComboShow,
                                         velChangeInfoComboShow + variarionVelComboShow);
    else
        infoCombosShow = m.combosValues;

    // Clearing the meter's flag here makes each raise start the zoom once.
    if (eq(m.showBonusComboDifColor, 1)) {
        startZoomOut = 1;
        m.showBonusComboDifColor = 0;
    }
    // From 3 down by 0.1 takes about 20 draws; the scale returns to iniScale on the draw after the
    // zoom ends.
    if (eq(startZoomOut, 1)) {
        if (gt(scale, 1)) {
            scale -= velScalReduc;
        } else {
            scale = 1;
            bonusComboColorLocked = 1;
            startZoomOut = 0;
        }
    } else {
        scale = iniScale;
    }

    if (gt(m.combo, m.initializeComboWithQuantity)) {
        const Rgb colour = eq(bonusComboColorLocked, 1) ? Rgb{255, 255, 0} : Rgb{0, 128, 0};
        TextDraw t{.font = "fnt_ArialBlack_12",
                   .x = px,
                   .y = py,
                   .halign = HAlign::Center,
                   .valign = VAlign::Middle,
                   .lineSep = 15,
                   .wrap = v.width,
                   .rotation = naturalRotation,
                   .ring = kInk};
        // The texts are all picture; a canvas that keeps nothing is spared them.
        if (c.keepsCalls()) {
            c.text("x" + showNumber(infoCombosShow), t.color(colour));
            if (eq(startZoomOut, 1)) {
                TextDraw b = t;
                b.y = py - 1, b.xscale = b.yscale = scale;
                c.text("x" + showNumber(m.bonusComboValue), b.color({255, 255, 0}));
            }
        }
        // Remembers that the combo was showing, so the end sound plays once, on the first draw
        // that finds it at or below the threshold.
        psc = 1;
    } else {
        bonusComboColorLocked = 0;
        if (eq(psc, 1)) {
            psc = 0;
            playRunEffect(world(), "snd_comboEnd", 0.7, 1.3, 1, true);
        }
    }
}

namespace {

constexpr auto kFields = fieldTable<ComboDrawing>({
    field<&ComboDrawing::infoCombosShow>("infoCombosShow"),
    field<&ComboDrawing::startZoomOut>("startZoomOut"),
    field<&ComboDrawing::scale>("scale"),
    field<&ComboDrawing::bonusComboColorLocked>("bonusComboColorLocked"),
    field<&ComboDrawing::psc>("psc"),
});

} // namespace

void ComboDrawing::fields(FieldVisitor& v) const {
    visitFields(*this, kFields, v);
}

} // namespace md
