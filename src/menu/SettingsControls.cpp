/*
 * Turns the pointer and the frame's click flags into new sound levels, language and effect
 * settings, written straight into G. The bars go by the held flag and are served on each call
 * while the panel is open, whereas the flags and switches need a fresh press. Bar and flag boxes
 * come from the helpers that the drawing uses too, so the picture and the press area agree.
 */
#include "menu/RoomMenu.hpp"
#include "menu/SettingsParts.hpp"
#include "platform/Compare.hpp"
#include "platform/gfx/Canvas.hpp"
#include "platform/runtime/World.hpp"
#include "shell/Globals.hpp"
#include "shell/TextTables.hpp"

namespace md {

namespace {

// The level a bar takes from the pointer: exactly 0 and 1 beyond its ends.
double barLevel(const Box& bar, double x) {
    if (le(x, bar.x1))
        return 0;
    if (ge(x, bar.x2))
        return 1;
    // A bar from 100 to 355 with the pointer at 227.5 gives 127.5 / 255 = 0.5.
    return (x - bar.x1) / (bar.x2 - bar.x1);
}

void grabBars(RoomMenu& m, double px, double py) {
    if (!gt(m.config.alphaMenuConfig, 0.5) || !eq(m.gamepadClickAsMouseKeep, 1) ||
        !eq(G.showUpdateMessage, 0))
        return;
    // Held, not pressed: sliding onto a bar with the button down grabs it too.
    if (eq(m.config.changeFxBar, 0) && musicBarBox(m).contains(px, py))
        m.config.changeMusciBar = 1;
    // Each bar can be grabbed only while the other is free, so a drag that crosses the second bar
    // does not take it as well.
    if (eq(m.config.changeMusciBar, 0) && fxBarBox(m).contains(px, py))
        m.config.changeFxBar = 1;
}

void dragBars(RoomMenu& m, double px) {
    const bool held = eq(m.gamepadClickAsMouseKeep, 1);
    // A grabbed bar follows x alone, so the pointer may leave it in any direction. The level is
    // set once more on the frame of release, before the grab ends.
    if (eq(m.config.changeMusciBar, 1)) {
        G.musicLvl = barLevel(musicBarBox(m), px);
        if (!held)
            m.config.changeMusciBar = 0;
    }
    if (!eq(m.config.changeFxBar, 1))
        return;
    G.FXsoundsLvl = barLevel(fxBarBox(m), px);
    if (!held)
        m.config.changeFxBar = 0;
    // A sample at the new level every fourth frame; the count runs on across drags.
    m.config.playSoundFX += 1;
    if (gt(m.config.playSoundFX, 3)) {
        m.playSound("snd_fxSample", 1);
        m.config.playSoundFX = 0;
    }
}

void pickLanguage(RoomMenu& m, double px, double py) {
    for (int k = 0; k < static_cast<int>(m.config.numFlags); ++k)
        if (flagBox(m, k).contains(px, py)) {
            m.config.choosLang = 1;
            m.config.choosedLang = k;
        }
    if (!eq(m.config.choosLang, 1))
        return;
    // The current language too: its table is loaded again.
    static constexpr struct {
        const char* code;
        void (*load)();
    } kTables[] = {{"en", load_lang_en}, {"es", load_lang_es}, {"ca", load_lang_ca}};
    // The flag's number is the index here, so the table must keep the order of the flags and have
    // at least numFlags entries.
    const auto& table = kTables[static_cast<size_t>(m.config.choosedLang)];
    G.lang = table.code;
    table.load();
    m.config.choosLang = 0;
    m.playSound("snd_menuConfirm", 1);
}

void flipSwitches(RoomMenu& m, Canvas& c, double px, double py) {
    for (const EffectSwitch& s : {shadersSwitch(m, c), dinColorsSwitch(m, c)}) {
        if (!switchBox(m, s).contains(px, py))
            continue;
        // The option is a reference to the setting in G, so assigning to it changes the setting
        // itself. Values above 0.5 count as on.
        const bool wasOn = s.option > 0.5;
        s.option = wasOn ? 0 : 1;
        m.playSound(wasOn ? "snd_menuClose" : "snd_menuConfirm", 1);
    }
}

} // namespace

void runSettingsControls(RoomMenu& m, Canvas& c) {
    if (!eq(m.config.showConfig, 1))
        return;
    const World& w = m.world();
    const double px = w.pointerRoomX(), py = w.pointerRoomY();
    grabBars(m, px, py);
    dragBars(m, px);
    if (!eq(m.gamepadClickAsMouse, 1) || !eq(G.showUpdateMessage, 0))
        return;
    pickLanguage(m, px, py);
    flipSwitches(m, c, px, py);
}

} // namespace md
