/*
 * Moves the player's settings between the ini files in the save folder and the globals in G.
 * Reading fills G from five files, with defaults for what is absent; writing puts back only sound,
 * language and effects, each through the same locked load, edit and save. windowRequest works from
 * G, so it needs readConfiguration to have run, while screenScaling goes to the file itself.
 */
#include "shell/Config.hpp"

#include "platform/Compare.hpp"
#include "platform/files/Ini.hpp"
#include "platform/files/SaveLock.hpp"
#include "platform/files/SaveWarning.hpp"
#include "shell/Globals.hpp"
#include "shell/KeyBindings.hpp"
#include "shell/Launch.hpp"
#include "shell/Notices.hpp"
#include "shell/PlatformClass.hpp"

#include <algorithm>

namespace md {

namespace {

// Ties an ini key to a member of Globals. The same member pointer picks the default out of a fresh
// Globals and the place to store the value in G.
struct NumberKey {
    const char* key;
    double Globals::*global;
};

// Each missing from the file is the code Globals starts with.
constexpr NumberKey kControls[] = {
    {"goRight_Key", &Globals::goRight_Key}, {"goLeft_Key", &Globals::goLeft_Key},
    {"goUp_Key", &Globals::goUp_Key},       {"goDown_Key", &Globals::goDown_Key},
    {"sprint_Key", &Globals::sprint_Key},   {"jump_Key", &Globals::jump_Key},
    {"basAtt_Key", &Globals::basAtt_Key},   {"spin_Key", &Globals::spin_Key},
    {"vDash_Key", &Globals::vDash_Key},     {"hDash_Key", &Globals::hDash_Key},
    {"action1_Key", &Globals::action1_Key}, {"action2_Key", &Globals::action2_Key},
    {"endRun_Key", &Globals::endRun_Key},
};

constexpr const char* kScreen = "config/screen.ini";
constexpr const char* kControlsFile = "config/controls.ini";
constexpr const char* kSound = "config/sound.ini";
constexpr const char* kLanguage = "config/language.ini";
constexpr const char* kEffects = "config/effects.ini";

// Loads the file before editing, so keys the edit does not touch survive the save. The lock is
// taken before the load and held until return, which puts reading and writing under one lock.
// Without a save folder there is nothing to write, and that counts as success.
template <class Edit> bool update(const char* file, Edit&& edit) {
    if (!hasSaveFolder())
        return true;
    const std::string path = savePath(file);
    const SaveLock lock(launch.dataDir);
    Ini ini = Ini::load(path);
    edit(ini);
    std::string why;
    if (ini.save(path, &why))
        return true;
    warnSaveFailed(path, why);
    tellPlayer(Notice::SettingsNotSaved, why);
    return false;
}

// A hand-edited volume out of 0 to 1 would paint its bar off the panel and
// drive the gains past full.
double volume(double v) {
    return std::clamp(v, 0.0, 1.0);
}

bool panelLanguage(const std::string& lang) {
    return lang == "en" || lang == "es" || lang == "ca";
}

// A side of 0 or 20000 gives the display's, while 1 and 16384 are both kept; a fraction is cut
// off, so 1280.7 becomes 1280.
int windowSide(double wanted, int display) {
    return lt(wanted, 1) || gt(wanted, kMaxWindowSide) ? display : static_cast<int>(wanted);
}

} // namespace

void readConfiguration(const PlatformClass& platform, int displayW, int displayH) {
    // What a missing value is, unless the machine decides it.
    const Globals fresh{};
    const Ini screen = Ini::load(savePath(kScreen));
    G.fullscreen = screen.number("Screen", "fullscreen", fresh.fullscreen);
    G.wdisplay = screen.number("Screen", "Resolution W", displayW);
    G.hdisplay = screen.number("Screen", "Resolution H", displayH);

    const Ini controls = Ini::load(savePath(kControlsFile));
    for (const NumberKey& k : kControls)
        G.*k.global = controls.number("Controls", k.key, fresh.*k.global);
    // Runs after the loop, once every control code is in G.
    checkKeyBindings();

    const Ini sound = Ini::load(savePath(kSound));
    G.musicLvl = volume(sound.number("Sound", "musicLvl", fresh.musicLvl));
    G.FXsoundsLvl = volume(sound.number("Sound", "FXsoundsLvl", fresh.FXsoundsLvl));

    const Ini language = Ini::load(savePath(kLanguage));
    // The fallback is G.OS_Lang, so that must be set before this function is called.
    G.lang = language.text("Language", "lang", G.OS_Lang);

    const Ini effects = Ini::load(savePath(kEffects));
    // Here the default depends on the platform class rather than on Globals.
    G.confShaders = effects.number("Effects", "shaders", platform.effects ? 1 : 0);
    G.confDinColors = effects.number("Effects", "dinColors", fresh.confDinColors);
}

bool writeSettings() {
    // One file at a time: a failed one keeps its old contents and the rest are still written.
    const bool sound = update(kSound, [](Ini& ini) {
        ini.setNumber("Sound", "musicLvl", volume(G.musicLvl));
        ini.setNumber("Sound", "FXsoundsLvl", volume(G.FXsoundsLvl));
    });
    // Only the panel's own codes are written: any other came from the file and stays there.
    const bool language = update(kLanguage, [](Ini& ini) {
        if (panelLanguage(G.lang))
            ini.setText("Language", "lang", G.lang);
    });
    const bool effects = update(kEffects, [](Ini& ini) {
        ini.setNumber("Effects", "shaders", G.confShaders);
        ini.setNumber("Effects", "dinColors", G.confDinColors);
    });
    // The results are joined only now: && placed directly between the calls would skip the later
    // files after a failure.
    return sound && language && effects;
}

WindowRequest windowRequest(int displayW, int displayH) {
    return {!eq(G.fullscreen, 0), windowSide(G.wdisplay, displayW),
            windowSide(G.hdisplay, displayH)};
}

// Reads screen.ini afresh on each call and keeps nothing in G; a missing value counts as
// "integer".
Scaling screenScaling() {
    const Ini screen = Ini::load(savePath(kScreen));
    return screen.text("Screen", "scaling", "integer") == "fit" ? Scaling::Fit : Scaling::Integer;
}

} // namespace md
