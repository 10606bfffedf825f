/*
 * Works out where the settings panel's bars, flags and switches stand, measured sideways from the
 * centre of the view. layOutSettings must run first, since it derives the spacing and the half
 * width of the flag row that the box functions read. Drawing and pointer handling both build on
 * these boxes, so a change here moves both.
 */
#include "menu/SettingsParts.hpp"

#include "menu/RoomMenu.hpp"
#include "platform/Compare.hpp"
#include "platform/gfx/Canvas.hpp"
#include "platform/runtime/World.hpp"
#include "shell/Globals.hpp"
#include "shell/Rooms.hpp"

namespace md {

namespace {

constexpr double kCentre = kMenuViewWidth / 2;
constexpr const char* kSwitchFont = "fnt_ArialBlack_12";

// Characters, not bytes: "Colors Dinàmics" is fifteen long.
double characterCount(std::string_view s) {
    double n = 0;
    // In UTF-8 the bytes after a character's first have 10 as their top bits and are skipped, so
    // the two bytes of "à" count once.
    for (unsigned char ch : s)
        if ((ch & 0xC0) != 0x80)
            ++n;
    return n;
}

EffectSwitch effectSwitch(Canvas& c, std::string_view label, double& option, double side,
                          double sep) {
    const TextSize size = c.measure(kSwitchFont, label);
    // The label's middle moves out one pixel for each character: seven characters with a
    // separation of 75 put it 82 from the centre, to the left for side -1.
    return {label, option, kCentre + side * (characterCount(label) + sep), size.width, size.height};
}

Box barBox(const RoomMenu& m, double top) {
    return {kCentre - m.config.soundBarLeght / 2, top, kCentre + m.config.soundBarLeght / 2,
            top + m.config.soundBarHeight};
}

} // namespace

void layOutSettings(RoomMenu& m, const SpriteBank& sprites) {
    if (eq(G.OS, 1)) {
        m.config.soundBarHeight = 17;
        m.config.yLanguage = 163;
    }
    // Both follow the bar's height so that the effects bar starts three pixels above its title's
    // row, as the music bar does: 62 + 45 = 107 against 110, or 62 + 47 = 109 against 112 on touch
    // builds.
    m.config.pos2ndSoundFX0 = m.config.soundBarHeight + 95;
    m.config.sepSoundBar = m.config.soundBarHeight + 30;
    m.config.hFlags = m.config.yLanguage + 7;
    const Sprite& flag = sprites.get("spr_langFlags");
    // Half the width of the whole row: three flags of 32 with gaps of 15 would make 126, so the
    // first would start 63 left of the centre.
    m.config.pos1stFlag =
        (m.config.numFlags * flag.width + (m.config.numFlags - 1) * m.config.spaceFlags) / 2;
}

Box musicBarBox(const RoomMenu& m) {
    return barBox(m, m.config.ySound + m.config.hFirstBar);
}

Box fxBarBox(const RoomMenu& m) {
    return barBox(m, m.config.ySound + m.config.hFirstBar + m.config.sepSoundBar);
}

Box flagBox(const RoomMenu& m, int k) {
    const Sprite& flag = m.world().services.sprites.get("spr_langFlags");
    // k is not checked against numFlags; drawFlags relies on this for the slot after the last
    // flag.
    const double x = kCentre - m.config.pos1stFlag + (flag.width + m.config.spaceFlags) * k;
    return {x, m.config.hFlags - flag.height / 2.0, x + flag.width,
            m.config.hFlags + flag.height / 2.0};
}

int languageSlot(const std::string& lang) {
    const char* codes[] = {"en", "es", "ca", "de"};
    for (int k = 0; k < 4; ++k)
        if (lang == codes[k])
            return k;
    return -1;
}

EffectSwitch shadersSwitch(RoomMenu& m, Canvas& c) {
    return effectSwitch(c, G.text_Shaders, G.confShaders, -1, m.config.horSepShadersColors);
}

EffectSwitch dinColorsSwitch(RoomMenu& m, Canvas& c) {
    return effectSwitch(c, G.text_Dinamic_Colors, G.confDinColors, 1, m.config.horSepShadersColors);
}

Box switchBox(const RoomMenu& m, const EffectSwitch& s) {
    // Reaches from the square's left edge to the label's right edge, so a press on the text or the
    // gap flips the switch too.
    return {s.left() - m.config.sizeEffectSquare - m.config.spaceSqToText,
            m.config.yEffects - s.height, s.centre + s.width / 2, m.config.yEffects};
}

Box switchSquare(const RoomMenu& m, const EffectSwitch& s) {
    // The square is lifted off the label's row: with the row at 230 it spans 214 to 224.
    const double right = s.left() - m.config.spaceSqToText,
                 bottom = m.config.yEffects - m.config.ajustBoxTxt;
    return {right - m.config.sizeEffectSquare, bottom - m.config.sizeEffectSquare, right, bottom};
}

} // namespace md
