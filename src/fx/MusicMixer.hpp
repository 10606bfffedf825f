#pragma once

namespace md {

class Audio;

// One move of a layer's gain, once a frame. The step is layerGain / (60 x T)
// with 60 fixed, so a whole fade lasts T seconds at the normal frame rate
// whatever the debug overlay does to it. A gain may overshoot its bound by less
// than a step for one frame; the next frame sets it to the bound.
double musicRise(double v, double layerGain, double T);
double musicFall(double v, double layerGain, double T);

// The gain of a sounding layer: musicLvl / colMasMus. Before the menu has
// set the master (colMasMus 0, a run started from the command line) it is 0.
double musicTargetGain();

// Sets the three tracks to volMus1, volMus2 and volMus3 at once.
void applyMusicGains(Audio& audio);

// The menu's step: the first layer comes up, or follows the volume bar at once
// while the settings panel is open; the other two stay where they are.
void mixMenuMusic(Audio& audio, double volumeMasterMusic, double incVolIniGame,
                  bool settingsPanelOpen);

// The run's step, after the phase is known: the phase's layer rises and the
// others fall over timeTransMusic; once the run is over the first layer comes
// back and the other two are gone within timingDeathScreen.
void mixRunMusic(Audio& audio, double timeTransMusic, double timingDeathScreen);

} // namespace md
