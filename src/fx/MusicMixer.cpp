#include "fx/MusicMixer.hpp"

#include "platform/Compare.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/runtime/World.hpp"
#include "results/Death.hpp"
#include "shell/Globals.hpp"

namespace md {

namespace {

double stepFor(double G, double T) {
    return G / (60 * T);
}

// How a layer moves this frame.
enum class Move { Rise, Fall };

void move(double& v, Move m, double T) {
    const double G = musicTargetGain();
    v = m == Move::Rise ? musicRise(v, G, T) : musicFall(v, G, T);
}

} // namespace

double musicRise(double v, double G, double T) {
    if (le(T, 0))
        return G;
    return lt(v, G) ? v + stepFor(G, T) : G;
}

double musicFall(double v, double G, double T) {
    if (le(T, 0))
        return 0;
    return gt(v, 0) ? v - stepFor(G, T) : 0;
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
        const bool hard = truthy(G.phaseHard);
        const bool normal = !hard && truthy(G.phaseNormal);
        const bool soft = !hard && !normal;
        move(G.volMus1, soft ? Move::Rise : Move::Fall, timeTransMusic);
        move(G.volMus2, normal ? Move::Rise : Move::Fall, timeTransMusic);
        move(G.volMus3, hard ? Move::Rise : Move::Fall, timeTransMusic);
    }
    applyMusicGains(audio);
}

double timingDeathScreenOf(const World& world) {
    const Death* death = world.find<Death>();
    return death ? death->timingDeathScreen : 0.3;
}

} // namespace md
