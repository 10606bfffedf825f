#include "shell/Config.hpp"

#include "platform/files/Ini.hpp"
#include "shell/Globals.hpp"
#include "shell/Launch.hpp"
#include "shell/Platform.hpp"

namespace md {

void readConfiguration(const PlatformClass& platform, int displayW, int displayH) {
    const Ini screen = Ini::load(savePath("config/screen.ini"));
    G.fullscreen = screen.number("Screen", "fullscreen", 0);
    G.wdisplay = screen.number("Screen", "Resolution W", displayW);
    G.hdisplay = screen.number("Screen", "Resolution H", displayH);

    // Virtual-key numbers, so files from earlier builds read the same.
    const Ini controls = Ini::load(savePath("config/controls.ini"));
    G.goRight_Key = controls.number("Controls", "goRight_Key", 39);
    G.goLeft_Key = controls.number("Controls", "goLeft_Key", 37);
    G.goUp_Key = controls.number("Controls", "goUp_Key", 38);
    G.goDown_Key = controls.number("Controls", "goDown_Key", 40);
    G.sprint_Key = controls.number("Controls", "sprint_Key", 160);
    G.jump_Key = controls.number("Controls", "jump_Key", 32);
    G.basAtt_Key = controls.number("Controls", "basAtt_Key", 'W');
    G.spin_Key = controls.number("Controls", "spin_Key", 'A');
    G.vDash_Key = controls.number("Controls", "vDash_Key", 'S');
    G.hDash_Key = controls.number("Controls", "hDash_Key", 'D');
    G.action1_Key = controls.number("Controls", "action1_Key", 'E');
    G.action2_Key = controls.number("Controls", "action2_Key", 'F');

    const Ini sound = Ini::load(savePath("config/sound.ini"));
    G.musicLvl = sound.number("Sound", "musicLvl", 0.6);
    G.FXsoundsLvl = sound.number("Sound", "FXsoundsLvl", 1);

    const Ini language = Ini::load(savePath("config/language.ini"));
    G.lang = language.text("Language", "lang", G.OS_Lang);

    const Ini effects = Ini::load(savePath("config/effects.ini"));
    G.confShaders = effects.number("Effects", "shaders", platform.effects ? 1 : 0);
    G.confDinColors = effects.number("Effects", "dinColors", 1);
}

void writeSettings() {
    Ini sound = Ini::load(savePath("config/sound.ini"));
    sound.setNumber("Sound", "musicLvl", G.musicLvl);
    sound.setNumber("Sound", "FXsoundsLvl", G.FXsoundsLvl);
    sound.save(savePath("config/sound.ini"));

    Ini language = Ini::load(savePath("config/language.ini"));
    language.setText("Language", "lang", G.lang);
    language.save(savePath("config/language.ini"));

    Ini effects = Ini::load(savePath("config/effects.ini"));
    effects.setNumber("Effects", "shaders", G.confShaders);
    effects.setNumber("Effects", "dinColors", G.confDinColors);
    effects.save(savePath("config/effects.ini"));
}

} // namespace md
