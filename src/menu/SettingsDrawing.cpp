/*
 * Paints the settings panel from its picture down to the credits, with a title above each group.
 * Everything fades with the panel's opacity, and the shadows of titles, bars and switches share
 * one value, which is brought up to date before the first of them is drawn. Levels, language and
 * switch states are read from G on each draw, so a change made by the controls shows on the next
 * one.
 */
#include "menu/PanelText.hpp"
#include "menu/RoomMenu.hpp"
#include "menu/SettingsParts.hpp"
#include "platform/gfx/Canvas.hpp"
#include "platform/runtime/World.hpp"
#include "shell/Globals.hpp"
#include "shell/Rooms.hpp"
#include "shell/TextTables.hpp"

namespace md {

namespace {

constexpr double kCentre = kMenuViewWidth / 2;
constexpr Rgb kGrey{128, 128, 128};
// The same in every language.
constexpr const char* kStudioLine = "Moondash Games";
constexpr const char* kContributorsLine = "Code, art and sound by the Moondash team";

// The icon is a frame of spr_logoMusic: 0 beside the music bar, 1 beside the effects bar.
void drawBar(Canvas& c, const RoomMenu& m, const Box& bar, double level, double icon) {
    const double a = m.config.alphaMenuConfig;
    const double drop = 1.5;
    // The bar's shadow is fainter than the title's: a title shadow of 0.6 gives 0.6 / 1.5 = 0.4
    // here.
    c.rect(bar.x1 + drop, bar.y1 + drop, bar.x2 + drop, bar.y2 + drop, kGrey,
           m.config.shdTitAlphaConf / 1.5);
    c.rect(bar.x1, bar.y1, bar.x2, bar.y2, m.config.soundBarColorBasic, a);
    // The filled part is laid over the whole bar: level 0.5 covers 127.5 of 255 pixels. The box is
    // soundBarLeght wide as well, so level 1 ends exactly at its right edge.
    c.rect(bar.x1, bar.y1, bar.x1 + level * m.config.soundBarLeght, bar.y2,
           m.config.soundBarColorSelected, a);
    c.sprite({.sprite = "spr_logoMusic",
              .frame = icon,
              .x = bar.x1 - m.config.sepLogoBar,
              .y = (bar.y1 + bar.y2) / 2,
              .alpha = a});
}

void drawFlags(Canvas& c, const RoomMenu& m) {
    const double a = m.config.alphaMenuConfig, r = m.config.borderRectRad;
    // "de" frames the empty place right of the last flag; unknown codes frame none.
    if (const int slot = languageSlot(G.lang); slot >= 0) {
        // A filled rectangle, larger than the flag by borderRectRad on each side. It has to be
        // drawn before the flags, which then leave only its border showing.
        const Box f = flagBox(m, slot);
        c.rect(f.x1 - r, f.y1 - r, f.x2 + r, f.y2 + r, m.config.colorBorder, a);
    }
    for (int k = 0; k < static_cast<int>(m.config.numFlags); ++k)
        c.sprite({.sprite = "spr_langFlags",
                  .frame = static_cast<double>(k),
                  .x = flagBox(m, k).x1,
                  .y = m.config.hFlags,
                  .alpha = a});
}

void drawSwitches(Canvas& c, RoomMenu& m) {
    const double a = m.config.alphaMenuConfig;
    const EffectSwitch switches[] = {shadersSwitch(m, c), dinColorsSwitch(m, c)};
    // Both shadows go down before either square or label, so neither can darken something already
    // drawn.
    for (const EffectSwitch& s : switches) {
        const Box q = switchSquare(m, s);
        c.rect(q.x1 + 1, q.y1 + 1, q.x2 + 1, q.y2 + 1, kGrey, m.config.shdTitAlphaConf / 1.5);
    }
    for (const EffectSwitch& s : switches) {
        const Box q = switchSquare(m, s);
        const bool on = s.option > 0.5;
        c.rect(q.x1, q.y1, q.x2, q.y2,
               on ? m.config.soundBarColorSelected : m.config.soundBarColorBasic, a);
        drawPanelLine(c, s.label, s.centre, m.config.yEffects, a);
    }
}

} // namespace

void drawSettingsPanel(RoomMenu& m, Canvas& c) {
    const double a = m.config.alphaMenuConfig;
    m.config.art().draw(c, m.buttons.subImageMenu, a);
    // Must run before the value is copied below, or the titles would lag a frame behind the bar
    // and switch shadows, which read the field directly.
    followTitleShadow(m, m.config.shdTitAlphaConf, a);
    const double shadow = m.config.shdTitAlphaConf;
    drawPanelTitle(c, m, musicTitle(), m.config.ySound, a, shadow);
    drawBar(c, m, musicBarBox(m), G.musicLvl, 0);
    drawPanelTitle(c, m, soundEffectsTitle(), m.config.pos2ndSoundFX0, a, shadow);
    drawBar(c, m, fxBarBox(m), G.FXsoundsLvl, 1);
    drawPanelTitle(c, m, G.text_LANGUAGE, m.config.yLanguage, a, shadow);
    drawFlags(c, m);
    drawPanelTitle(c, m, G.text_EFFECTS, m.config.yEffectsTitle, a, shadow);
    drawSwitches(c, m);
    drawPanelTitle(c, m, G.text_CREDITS, m.config.yCredits, a, shadow);
    // The credit lines are offsets from their title's row: 265 + 15 = 280 and 265 + 30 = 295.
    drawPanelLine(c, kStudioLine, kCentre, m.config.yCredits + m.config.yCreditsCompany, a);
    drawPanelLine(c, kContributorsLine, kCentre, m.config.yCredits + m.config.yCreaditsNames, a);
}

} // namespace md
