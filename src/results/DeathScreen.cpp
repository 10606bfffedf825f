/*
 * Draws the results screen once showMenu is 1, which takeResults sets from the step phase; before
 * that draw returns at once. Each drawn frame starts the shake if it has not begun, moves the
 * fades on, paints background, title and values in that order, then polls for a leave input. The
 * fades, the text pulse and the wait before leaving therefore advance per drawn frame and stand
 * still while the results are hidden.
 */
#include "fx/ShakeGame.hpp"
#include "platform/Compare.hpp"
#include "platform/Maths.hpp"
#include "platform/gfx/Canvas.hpp"
#include "platform/input/Input.hpp"
#include "platform/runtime/World.hpp"
#include "results/Death.hpp"
#include "shell/Fade.hpp"
#include "shell/Globals.hpp"
#include "shell/NumberText.hpp"

#include <cmath>

namespace md {

namespace {

constexpr const char* kFont = "fnt_Arial_CE_7";

// One column of the results. A record makes the text pulse and brings in its badge sprite;
// otherwise badge goes unused.
struct Value {
    std::string text;
    double x, y;
    bool record;
    const char* badge;
};

} // namespace

void Death::draw(Canvas& c) {
    if (!eq(showMenu, 1))
        return;
    startShake();
    fade();
    if (world().services.input.pressed(Key::T)) {
        const Sprite& bg = c.sprites().get("spr_bg_death");
        indexImBG = bg.frameIndex(indexImBG + 1);
    }
    // The view this picture is drawn with; the shake moves it from the next frame on.
    const View& v = c.view();
    c.sprite({.sprite = "spr_bg_death",
              .frame = indexImBG,
              .x = v.left,
              .y = v.top,
              .alpha = acurrentAlphaBGscreen});
    c.sprite(
        {.sprite = "spr_weed_gameOver", .x = v.left + v.width / 2, .y = 3, .alpha = alphaTitle});
    drawValues(c);
    // Called from draw, so the 0.3 s before leaving is allowed counts only frames in which the
    // results show.
    waitAndLeave();
}

// draw calls this every frame; shakeCreate keeps it to one ShakeGame per death.
void Death::startShake() {
    if (eq(shakeCreate, 1))
        return;
    world().create<ShakeGame>(0, 0);
    shakeCreate = 1;
}

// A stage starts only after riseTowards has returned true for the one before it, so the order of
// the calls is the order of appearance.
void Death::fade() {
    // Background, then title, then texts and shadows together.
    if (!riseTowards(acurrentAlphaBGscreen, velAlphaBG, alphaBGscreen))
        return;
    if (!riseTowards(alphaTitle, velAlphaTit, 1))
        return;
    riseTowards(alphaTx, velAlphaTx, 1);
    riseTowards(alphaSh, velAlphaSh, alphaShadow);
}

std::string Death::timeText() const {
    return clockText(deathTimeM, deathTimeS);
}

void Death::drawValues(Canvas& c) {
    // takeResults leaves the whole run in deathTimeS, so this must come before timeText: 125 s has
    // to read as 2 minutes and 5 seconds.
    carryMinutes(deathTimeM, deathTimeS);
    sizeChrono += velVarSize;
    const double plain = sizeTxtDS / 100;
    // With sizeTxtDS at 80 plain text is drawn at 0.8, and a record swings between 0.79 and 0.81.
    const double pulsing = (sine(sizeChrono) + sizeTxtDS) / 100;

    const View& v = c.view();
    const double midY = v.height / 2;
    const Value values[] = {
        {G.text_Distance + showNumber(finalRunDistance) + "px", v.left + v.width / 4, midY + 37,
         eq(distanceRecord, 1), "spr_recordDis"},
        {G.text_THC + showNumber(finalRunTHC), v.left + v.width / 2, midY + 47, eq(THCRecord, 1),
         "spr_recordTC"},
        {G.text_Time + timeText(), v.left + 3 * v.width / 4, midY + 37, eq(timeRecord, 1),
         "spr_recordTim"},
    };

    auto text = [&](const Value& val, double offset, double alpha) {
        const double scale = val.record ? pulsing : plain;
        TextDraw d{.font = kFont,
                   .x = val.x + offset,
                   .y = val.y + offset,
                   .halign = HAlign::Center,
                   .valign = VAlign::Middle,
                   .xscale = scale,
                   .yscale = scale,
                   .alpha = alpha};
        c.text(val.text, d.color(kBlack));
    };
    // Three passes fix the layering: shadows lowest, badges over them, texts on top.
    for (const Value& val : values)
        text(val, disShaadow, alphaSh);
    for (const Value& val : values) {
        if (!val.record)
            continue;
        // The badge spans the text as the font sets it, unscaled, less 2 px a side.
        const double badgeW = c.sprites().get(val.badge).width;
        const double textW = c.measure(kFont, val.text).width;
        // A badge 50 px wide under a text of 104 gets a stretch of 2. A sprite without width gets
        // 0 instead of a division by zero.
        c.sprite({.sprite = val.badge,
                  .x = val.x,
                  .y = val.y,
                  .xscale = badgeW > 0 ? (textW - 4) / badgeW : 0,
                  .alpha = alphaTx});
    }
    for (const Value& val : values)
        text(val, 0, alphaTx);
}

} // namespace md
