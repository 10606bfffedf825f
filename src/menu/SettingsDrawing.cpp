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

void drawBar(Canvas& c, const RoomMenu& m, const Box& bar, double level, double icon) {
    const double a = m.alphaMenuConfig;
    const double drop = 1.5;
    c.rect(bar.x1 + drop, bar.y1 + drop, bar.x2 + drop, bar.y2 + drop, kGrey,
           m.shdTitAlphaConf / 1.5);
    c.rect(bar.x1, bar.y1, bar.x2, bar.y2, m.soundBarColorBasic, a);
    c.rect(bar.x1, bar.y1, bar.x1 + level * m.soundBarLeght, bar.y2, m.soundBarColorSelected, a);
    c.sprite({.sprite = "spr_logoMusic",
              .frame = icon,
              .x = bar.x1 - m.sepLogoBar,
              .y = (bar.y1 + bar.y2) / 2,
              .alpha = a});
}

void drawFlags(Canvas& c, const RoomMenu& m) {
    const double a = m.alphaMenuConfig, r = m.borderRectRad;
    // "de" frames the empty place right of the last flag; unknown codes frame none.
    if (const int slot = languageSlot(G.lang); slot >= 0) {
        const Box f = flagBox(m, slot);
        c.rect(f.x1 - r, f.y1 - r, f.x2 + r, f.y2 + r, m.colorBorder, a);
    }
    for (int k = 0; k < static_cast<int>(m.numFlags); ++k)
        c.sprite({.sprite = "spr_langFlags",
                  .frame = static_cast<double>(k),
                  .x = flagBox(m, k).x1,
                  .y = m.hFlags,
                  .alpha = a});
}

void drawSwitches(Canvas& c, RoomMenu& m) {
    const double a = m.alphaMenuConfig;
    const EffectSwitch switches[] = {shadersSwitch(m, c), dinColorsSwitch(m, c)};
    for (const EffectSwitch& s : switches) {
        const Box q = switchSquare(m, s);
        c.rect(q.x1 + 1, q.y1 + 1, q.x2 + 1, q.y2 + 1, kGrey, m.shdTitAlphaConf / 1.5);
    }
    for (const EffectSwitch& s : switches) {
        const Box q = switchSquare(m, s);
        const bool on = s.option > 0.5;
        c.rect(q.x1, q.y1, q.x2, q.y2, on ? m.soundBarColorSelected : m.soundBarColorBasic, a);
        drawPanelLine(c, s.label, s.centre, m.yEffects, a);
    }
}

} // namespace

void drawSettingsPanel(RoomMenu& m, Canvas& c) {
    const double a = m.alphaMenuConfig;
    c.sprite({.sprite = "spr_configMenu",
              .frame = m.subImageMenu,
              .x = m.xConfigMenu,
              .y = m.yConfigMenu,
              .xscale = m.scaleMenuConfig,
              .yscale = m.scaleMenuConfig,
              .alpha = a});
    followTitleShadow(m, m.shdTitAlphaConf, a);
    const double shadow = m.shdTitAlphaConf;
    drawPanelTitle(c, m, musicTitle(), m.ySound, a, shadow);
    drawBar(c, m, musicBarBox(m), G.musicLvl, 0);
    drawPanelTitle(c, m, soundEffectsTitle(), m.pos2ndSoundFX0, a, shadow);
    drawBar(c, m, fxBarBox(m), G.FXsoundsLvl, 1);
    drawPanelTitle(c, m, G.text_LANGUAGE, m.yLanguage, a, shadow);
    drawFlags(c, m);
    drawPanelTitle(c, m, G.text_EFFECTS, m.yEffectsTitle, a, shadow);
    drawSwitches(c, m);
    drawPanelTitle(c, m, G.text_CREDITS, m.yCredits, a, shadow);
    drawPanelLine(c, kStudioLine, kCentre, m.yCredits + m.yCreditsCompany, a);
    drawPanelLine(c, kContributorsLine, kCentre, m.yCredits + m.yCreaditsNames, a);
}

} // namespace md
