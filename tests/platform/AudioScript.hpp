#pragma once

// A short scripted run of audio calls, played on the mix's own clock so that
// each call lands at the same place in every engine's output, and the tools to
// compare two renders of it sample by sample, each stretch aligned by its onset
// (both engines write in real time, so the renders start at different times).

#include "AudioTestSounds.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/audio/Mixer.hpp"
#include "platform/audio/SdlAudio.hpp"
#include "platform/audio/SoundData.hpp"

#include <SDL_stdinc.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace md::test {

inline const std::vector<std::string> kScriptTracks{"m1", "m2", "m3"};

struct ScriptSounds {
    std::vector<std::pair<std::string, std::string>> streams; // name, file
    SoundSet shortOnes;
};

// Three stereo tracks of one tenth of a second (whole periods of 220, 330 and
// 550 Hz) streamed from files in `folder`, a beep and a long tone.
inline ScriptSounds writeScriptSounds(const std::string& folder) {
    ScriptSounds s;
    const double hz[] = {220, 330, 550};
    for (size_t t = 0; t < kScriptTracks.size(); ++t) {
        const std::string path = folder + "/" + kScriptTracks[t] + ".wav";
        writeSound(path, tone(0.1, hz[t], 0.3, 2), SoundFormat::WavFloat);
        s.streams.emplace_back(kScriptTracks[t], path);
    }
    s.shortOnes.emplace("beep", tone(0.1, 1000, 0.5));
    s.shortOnes.emplace("long", tone(0.5, 660, 0.5));
    return s;
}

template <class Engine> void loadScriptSounds(Engine& audio, const ScriptSounds& s) {
    for (const auto& [name, path] : s.streams)
        audio.addStream(name, path);
    audio.load(s.shortOnes);
}

struct ScriptStep {
    double at; // seconds of mix since the script began
    std::function<void(Audio&)> call;
};

// Music with its gains changing, then effects alone: a beep, a faster and
// quieter beep, a long tone cut off by a stop.
inline std::vector<ScriptStep> scriptedRun() {
    auto gains = [](double a, double b, double c) {
        return [=](Audio& audio) {
            audio.setTrackGain("m1", a);
            audio.setTrackGain("m2", b);
            audio.setTrackGain("m3", c);
        };
    };
    return {
        {0.0,
         [gains](Audio& a) {
             a.startTracks(kScriptTracks, 100);
             gains(1, 0.5, 0.25)(a);
         }},
        {0.6, gains(0, 1, 0.25)},
        {1.0, gains(0, 0, 0)},
        {1.2, [](Audio& a) { a.play("beep", 10, 1, 1); }},
        {1.5, [](Audio& a) { a.play("beep", 10, 0.5, 1.5); }},
        {1.8, [](Audio& a) { a.play("long", 10, 0.8, 1); }},
        {2.1, [](Audio& a) { a.stop("long"); }},
    };
}
constexpr double kScriptEnd = 2.4;

// Runs the script against `mixed` (seconds the device has mixed), updating the
// engine as a game frame would. A stalled device ends it after a long while.
inline bool playScript(Audio& audio, const std::function<double()>& mixed) {
    const auto steps = scriptedRun();
    const double start = mixed();
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    size_t next = 0;
    while (std::chrono::steady_clock::now() < limit) {
        const double now = mixed() - start;
        while (next < steps.size() && now >= steps[next].at)
            steps[next++].call(audio);
        audio.update();
        if (now >= kScriptEnd)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// The scripted run on our engine through SDL's disk driver, into folder/sdl.raw
// (its rate in folder/sdl.rate); once a process, as SDL reads its driver once.
// 0 when it played.
inline int renderScriptSdl(const std::string& folder) {
    // SDL's own setenv, as Windows has no POSIX one.
    SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
    SDL_setenv("SDL_DISKAUDIOFILE", (folder + "/sdl.raw").c_str(), 1);
    auto audio = SdlAudio::open(8);
    if (!audio)
        return 3;
    loadScriptSounds(*audio, writeScriptSounds(folder));
    const double rate = audio->rate();
    if (!playScript(*audio, [&] { return double(audio->mixed()) / rate; }))
        return 4;
    std::ofstream(folder + "/sdl.rate") << audio->rate();
    audio.reset(); // closing the device finishes the file
    return 0;
}

// What renderScriptSdl left: interleaved stereo floats as the disk driver writes them.
inline std::optional<SoundData> readSdlRender(const std::string& folder) {
    SoundData s;
    s.channels = 2;
    if (!(std::ifstream(folder + "/sdl.rate") >> s.rate))
        return std::nullopt;
    std::stringstream raw;
    raw << std::ifstream(folder + "/sdl.raw", std::ios::binary).rdbuf();
    const std::string text = raw.str();
    s.samples.resize(text.size() / sizeof(float));
    std::copy_n(text.data(), s.samples.size() * sizeof(float),
                reinterpret_cast<char*>(s.samples.data()));
    return s;
}

// The first frame from `from` on louder than `above` on either speaker.
inline size_t onset(const SoundData& s, size_t from, float above = 1e-3f) {
    for (size_t i = from; i < s.frames(); ++i)
        if (std::abs(s.at(i, 0)) > above || std::abs(s.at(i, 1)) > above)
            return i;
    return s.frames();
}

struct Stretch {
    std::string what;
    double worst = 0;  // the largest difference of a sample
    double relRms = 0; // the differences' RMS over the reference's
    double level = 1;  // the reference's level over the other's, best fitted
    long lag = 0;      // frames the other was moved by to fit best
    size_t frames = 0;
};

// Compares `frames` frames of a from `a0` with b from `b0`.
inline Stretch compare(std::string what, const SoundData& a, size_t a0, const SoundData& b,
                       size_t b0, size_t frames) {
    Stretch s{std::move(what)};
    double diff = 0, ref = 0, cross = 0, other = 0;
    for (size_t i = 0; i < frames && a0 + i < a.frames() && b0 + i < b.frames(); ++i)
        for (int c = 0; c < 2; ++c) {
            const double x = a.at(a0 + i, c), y = b.at(b0 + i, c);
            s.worst = std::max(s.worst, std::abs(x - y));
            diff += (x - y) * (x - y);
            ref += x * x;
            cross += x * y;
            other += y * y;
            s.frames = i + 1;
        }
    s.relRms = ref > 0 ? std::sqrt(diff / ref) : 0;
    s.level = other > 0 ? cross / other : 1;
    return s;
}

// As compare, with b moved by the lag (within `search` frames) that fits best:
// a ramp or a threshold can put the same onset a few frames apart.
inline Stretch compareAligned(std::string what, const SoundData& a, size_t a0, const SoundData& b,
                              size_t b0, size_t frames, size_t search = 64) {
    Stretch best;
    bool first = true;
    for (size_t k = 0; k <= 2 * search; ++k) {
        if (b0 + k < search)
            continue;
        Stretch s = compare(what, a, a0, b, b0 + k - search, frames);
        s.lag = long(k) - long(search);
        if (first || s.relRms < best.relRms)
            best = s;
        first = false;
    }
    return best;
}

// The scripted run's stretches of two renders compared: the music from its
// onset, away from the gain changes, and each effect from its own onset, away
// from where it is cut off and past `skip` frames of its start (where our
// mixer fades a sound in and OpenAL does not). `a` is the reference.
inline std::vector<Stretch> compareScriptRenders(const SoundData& a, const SoundData& b) {
    const size_t skip = Mixer(b.rate, 1).rampFrames();
    const auto at = [](double seconds) { return size_t(seconds * 44100); };
    std::vector<Stretch> out;
    const size_t ma = onset(a, 0), mb = onset(b, 0);
    // A change lands in the next mix and then ramps; on a busy machine the
    // script's own thread may be late by a few mixes more.
    const size_t settle = at(0.1);
    out.push_back(compareAligned("music", a, ma + settle, b, mb + settle, at(0.6) - 2 * settle));
    out.push_back(compareAligned("music, new gains", a, ma + at(0.6) + settle, b,
                                 mb + at(0.6) + settle, at(0.4) - 2 * settle));
    const struct {
        const char* what;
        double at, length;
    } effects[] = {{"beep", 1.2, 0.1},
                   {"beep at pitch 1.5", 1.5, 0.1 / 1.5},
                   {"long tone before its stop", 1.8, 0.3 - 0.03}};
    for (const auto& e : effects) {
        const size_t ea = onset(a, ma + at(e.at - 0.05)), eb = onset(b, mb + at(e.at - 0.05));
        out.push_back(compareAligned(e.what, a, ea + skip, b, eb + skip, at(e.length) - skip));
    }
    return out;
}

} // namespace md::test
