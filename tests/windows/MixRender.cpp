// The SDL engine's mix of a scripted run, written by SDL's disk driver, so that
// the Windows build (under wine) can be heard against the Linux one:
//
//   moondash_mix_render render SOUNDS OUT.raw   the game's sounds, played by a
//                                               script on the mix's own clock
//   moondash_mix_render compare A.raw B.raw     exit 1 unless they sound alike
//
// The renders are interleaved stereo floats at 44.1 kHz. Both run in real
// time, so they start at different moments and a call may land a block late
// on a busy machine: each stretch is compared from its own onset.
#include "platform/audio/OpenAudio.hpp"
#include "platform/audio/SdlAudio.hpp"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

// Our own main, as the game's: SDL's Windows flags rename it for SDL2main.
#undef main

namespace {

using md::Audio;

constexpr int kRate = 44100;
const std::vector<std::string> kLayers{"snd_music_1", "snd_music_2", "snd_music_3"};

struct Step {
    double at; // seconds of mix since the first call
    std::function<void(Audio&)> call;
};

std::function<void(Audio&)> gains(double a, double b, double c) {
    return [=](Audio& audio) {
        audio.setTrackGain(kLayers[0], a);
        audio.setTrackGain(kLayers[1], b);
        audio.setTrackGain(kLayers[2], c);
    };
}

// The music's layers fading in and out, then effects alone, one of them
// resampled and one cut off.
const std::vector<Step> kScript{
    {0.0,
     [](Audio& a) {
         a.startTracks(kLayers, 100);
         gains(1, 0, 0)(a);
     }},
    {1.0, gains(0.3, 1, 0.5)},
    {2.0, gains(0, 0, 0)},
    {2.3, [](Audio& a) { a.play("snd_jump", 10, 1, 1); }},
    {2.8, [](Audio& a) { a.play("snd_pickup", 10, 0.5, 1.3); }},
    {3.3, [](Audio& a) { a.play("snd_death", 10, 0.8, 0.8); }},
    {3.6, [](Audio& a) { a.stop("snd_death"); }},
};
constexpr double kEnd = 4.0;

int render(const std::string& sounds, const std::string& out) {
    SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
    SDL_setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    auto audio = md::SdlAudio::open();
    if (!audio) {
        std::fprintf(stderr, "no disk audio device\n");
        return 3;
    }
    if (audio->rate() != kRate) {
        std::fprintf(stderr, "the device runs at %d Hz\n", audio->rate());
        return 3;
    }
    md::SoundSet shortOnes;
    for (const md::SoundFile& f : md::listSoundFolder(sounds)) {
        if (f.bytes > md::kStreamAbove)
            audio->addStream(f.name, f.path);
        else if (auto s = md::decodeSound(f.path))
            shortOnes.insert_or_assign(f.name, std::move(*s));
    }
    audio->load(shortOnes);
    const uint64_t start = audio->mixed();
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    size_t next = 0;
    for (;;) {
        const double now = double(audio->mixed() - start) / kRate;
        while (next < kScript.size() && now >= kScript[next].at)
            kScript[next++].call(*audio);
        audio->update();
        if (now >= kEnd)
            break;
        if (std::chrono::steady_clock::now() > limit) {
            std::fprintf(stderr, "the device stalled\n");
            return 4;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    audio.reset(); // closing the device finishes the file
    SDL_Quit();
    return 0;
}

struct Render {
    std::vector<float> s; // interleaved stereo
    size_t frames() const { return s.size() / 2; }
    float at(size_t frame, int channel) const { return s[frame * 2 + channel]; }
};

bool read(const std::string& path, Render& r) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    r.s.resize(bytes.size() / sizeof(float));
    std::copy_n(bytes.data(), r.s.size() * sizeof(float), reinterpret_cast<char*>(r.s.data()));
    return in.good() || in.eof();
}

// The first frame from `from` on louder than -60 dB on either side.
size_t onset(const Render& r, size_t from) {
    for (size_t i = from; i < r.frames(); ++i)
        if (std::abs(r.at(i, 0)) > 1e-3f || std::abs(r.at(i, 1)) > 1e-3f)
            return i;
    return r.frames();
}

struct Fit {
    double worst = 0, relRms = 1;
    long lag = 0;
};

// `frames` of b from b0 against a from a0, b moved by the lag that fits best.
Fit compare(const Render& a, size_t a0, const Render& b, size_t b0, size_t frames) {
    Fit best;
    for (long lag = -64; lag <= 64; ++lag) {
        if (long(b0) + lag < 0)
            continue;
        Fit f;
        f.lag = lag;
        double diff = 0, ref = 0;
        for (size_t i = 0; i < frames && a0 + i < a.frames() && b0 + lag + i < b.frames(); ++i)
            for (int c = 0; c < 2; ++c) {
                const double x = a.at(a0 + i, c), y = b.at(b0 + lag + i, c);
                f.worst = std::max(f.worst, std::abs(x - y));
                diff += (x - y) * (x - y);
                ref += x * x;
            }
        f.relRms = ref > 0 ? std::sqrt(diff / ref) : 1;
        if (f.relRms < best.relRms)
            best = f;
    }
    return best;
}

int compareRenders(const std::string& pathA, const std::string& pathB) {
    Render a, b;
    if (!read(pathA, a) || !read(pathB, b) || a.frames() == 0 || b.frames() == 0) {
        std::fprintf(stderr, "cannot read both renders\n");
        return 2;
    }
    const auto at = [](double seconds) { return size_t(seconds * kRate); };
    const size_t ma = onset(a, 0), mb = onset(b, 0);
    // A change lands in the next block and then ramps; a late call a few blocks later.
    const size_t settle = at(0.1);
    struct Stretch {
        const char* what;
        size_t a0, b0, frames;
    };
    std::vector<Stretch> stretches{
        {"music", ma + settle, mb + settle, at(1.0) - 2 * settle},
        {"music, new gains", ma + at(1.0) + settle, mb + at(1.0) + settle, at(1.0) - 2 * settle},
    };
    const struct {
        const char* what;
        double at, length;
    } effects[] = {{"snd_jump", 2.3, 0.2},
                   {"snd_pickup at pitch 1.3", 2.8, 0.2},
                   {"snd_death at pitch 0.8 before its stop", 3.3, 0.25}};
    for (const auto& e : effects)
        stretches.push_back(
            {e.what, onset(a, ma + at(e.at - 0.1)), onset(b, mb + at(e.at - 0.1)), at(e.length)});
    bool alike = true;
    for (const Stretch& s : stretches) {
        const Fit f = compare(a, s.a0, b, s.b0, s.frames);
        // The same mixer on the same decoded sounds: only rounding may differ.
        const bool ok = f.relRms < 1e-3 && f.worst < 1e-3;
        std::printf("%-40s worst %.2g, relative RMS %.2g, lag %ld%s\n", s.what, f.worst, f.relRms,
                    f.lag, ok ? "" : "  <- differs");
        alike = alike && ok;
    }
    return alike ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc == 4 ? argv[1] : "";
    if (mode == "render")
        return render(argv[2], argv[3]);
    if (mode == "compare")
        return compareRenders(argv[2], argv[3]);
    std::fprintf(stderr,
                 "usage: moondash_mix_render render SOUNDS OUT.raw | compare A.raw B.raw\n");
    return 2;
}
