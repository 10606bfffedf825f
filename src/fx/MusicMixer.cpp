/*
 * Fades three music layers by keeping a gain for each in the globals, moving it one step per call
 * and then sending all three to the audio tracks. Menu and run share these gains, so a run picks
 * up at the levels the menu left.
 */
#include "fx/MusicMixer.hpp"

#include "platform/Compare.hpp"
#include "platform/audio/Audio.hpp"
#include "shell/Globals.hpp"

namespace md {

namespace {

double stepFor(double layerGain, double T) {
    return layerGain / (60 * T);
}

// How a layer moves this frame.
enum class Move { Rise, Fall };

void move(double& v, Move m, double T) {
    const double layerGain = musicTargetGain();
    v = m == Move::Rise ? musicRise(v, layerGain, T) : musicFall(v, layerGain, T);
}

} // namespace

double musicRise(double v, double layerGain, double T) {
    if (le(T, 0))
        return layerGain;
    // For a layerGain of 0.6 and T of 2 the step is 0.005, so a rise from 0 takes 120 calls. A
    // gain above layerGain drops to it at once.
    return lt(v, layerGain) ? v + stepFor(layerGain, T) : layerGain;
}

double musicFall(double v, double layerGain, double T) {
    if (le(T, 0))
        return 0;
    return gt(v, 0) ? v - stepFor(layerGain, T) : 0;
}

double musicTargetGain() {
    return eq(G.colMasMus, 0) ? 0 : G.musicLvl / G.colMasMus;
}

void applyMusicGains(Audio& audio) {
    audio.setTrackGain("snd_music_1", G.volMus1);
    audio.setTrackGain("snd_music_2", G.volMus2);
    audio.setTrackGain("snd_music_3", G.volMus3);
}

void mixMenuMusic(Audio& audio, double volumeMasterMusic, double incVolIniGame,
                  bool settingsPanelOpen) {
    // Must be set before the target gain is read below; volumeMasterMusic must not be 0.
    G.colMasMus = 1 / volumeMasterMusic;
    if (settingsPanelOpen)
        G.volMus1 = musicTargetGain();
    else
        move(G.volMus1, Move::Rise, incVolIniGame);
    applyMusicGains(audio);
}

void mixRunMusic(Audio& audio, double timeTransMusic, double timingDeathScreen) {
    if (truthy(G.death)) {
        move(G.volMus1, Move::Rise, timeTransMusic);
        move(G.volMus2, Move::Fall, timingDeathScreen);
        move(G.volMus3, Move::Fall, timingDeathScreen);
    } else {
        // Hard wins over normal, and soft means neither, so exactly one layer rises.
        const bool hard = truthy(G.phaseHard);
        const bool normal = !hard && truthy(G.phaseNormal);
        const bool soft = !hard && !normal;
        move(G.volMus1, soft ? Move::Rise : Move::Fall, timeTransMusic);
        move(G.volMus2, normal ? Move::Rise : Move::Fall, timeTransMusic);
        move(G.volMus3, hard ? Move::Rise : Move::Fall, timeTransMusic);
    }
    applyMusicGains(audio);
}

} // namespace md
