// The two audio engines on the game's own sounds, one engine a process
// (bench/audio.py runs each in turn): MOONDASH_AUDIO=openal on OpenAL's null
// device, =sdl our mixer on SDL's dummy driver; both mix in real time as a
// sound card would, and nothing is heard.
//
// BM_GameAudio plays a minute of a run's sound at 60 frames a second (the
// three layers cross-fading, an effect every few frames) and gives the
// memory the engine added, the main thread's time per frame and the other
// threads' time (the mixing and, for OpenAL, its stream's decoding).
// BM_PlayLatency times a play call to the end of the first mix that holds it.
// BM_Render renders the tests' scripted run into MOONDASH_AUDIO_RENDER (a
// folder) through the file-writing devices, and BM_RenderCompare, run after
// both engines' renders, gives how far ours is from OpenAL's, sample by sample.

#include "../tests/platform/AudioScriptOpenAl.hpp"
#include "FrameTimes.hpp"
#include "platform/audio/OpenAlAudio.hpp"
#include "platform/audio/OpenAudio.hpp"
#include "platform/audio/SdlAudio.hpp"
#include "platform/gfx/SpriteBank.hpp"

#include <AL/alext.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
const std::vector<std::string> kMusic{"snd_music_1", "snd_music_2", "snd_music_3"};

// Resident memory now and at its peak, in MB.
double statusMb(const std::string& key) {
    std::ifstream f("/proc/self/status");
    for (std::string line; std::getline(f, line);)
        if (line.rfind(key + ":", 0) == 0)
            return std::stod(line.substr(key.size() + 1)) / 1024;
    return 0;
}

double cpuSeconds(clockid_t which) {
    timespec t{};
    clock_gettime(which, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

std::unique_ptr<md::Audio> openGameAudio(benchmark::State& state) {
    auto audio = md::openAudio(md::assetDir() + "/sounds");
    if (dynamic_cast<md::SilentAudio*>(audio.get()))
        state.SkipWithError("no device (set ALSOFT_DRIVERS=null or SDL_AUDIODRIVER=dummy)");
    state.SetLabel(md::chosenAudioEngine() == md::AudioEngine::Sdl ? "sdl" : "openal");
    return audio;
}

// Seconds the device has mixed, by the engine's own count.
std::function<double()> mixClock(md::Audio& audio) {
    if (auto* sdl = dynamic_cast<md::SdlAudio*>(&audio))
        return [sdl] { return double(sdl->mixed()) / sdl->rate(); };
    ALCdevice* device = alcGetContextsDevice(alcGetCurrentContext());
    if (!device || !alcIsExtensionPresent(device, "ALC_SOFT_device_clock"))
        return nullptr;
    auto get =
        reinterpret_cast<LPALCGETINTEGER64VSOFT>(alcGetProcAddress(device, "alcGetInteger64vSOFT"));
    return [device, get] {
        ALCint64SOFT ns = 0;
        get(device, ALC_DEVICE_CLOCK_SOFT, 1, &ns);
        return double(ns) * 1e-9;
    };
}

uint32_t nextRandom(uint32_t& s) {
    s = s * 1664525u + 1013904223u;
    return s >> 8;
}

void BM_GameAudio(benchmark::State& state) {
    const double before = statusMb("VmRSS");
    const auto opening = Clock::now();
    auto audio = openGameAudio(state);
    const double openMs = std::chrono::duration<double, std::milli>(Clock::now() - opening).count();
    const int frames = 60 * 60;
    bench::FrameTimes main;
    double other = 0;
    for (auto _ : state) {
        const double process0 = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        const double thread0 = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        uint32_t seed = 42;
        const auto start = Clock::now();
        for (int f = 0; f < frames; ++f) {
            main.time([&] {
                audio->setFrame(uint64_t(f));
                if (f == 0)
                    audio->startTracks(kMusic, 100);
                // A phase every ten seconds, each layer rising or falling over 3 s.
                const int phase = (f / 600) % 3;
                for (int t = 0; t < 3; ++t) {
                    const double g = audio->trackGain(kMusic[size_t(t)]);
                    const double step = 0.12 / 180;
                    audio->setTrackGain(kMusic[size_t(t)], t == phase ? std::min(0.12, g + step)
                                                                      : std::max(0.0, g - step));
                }
                const double pitch = 0.7 + 0.6 * (nextRandom(seed) % 1000) / 1000.0;
                if (f % 7 == 0)
                    audio->play("snd_pickup", 10, 0.2, pitch);
                if (f % 40 == 0)
                    audio->play("snd_jump", 10, 1, pitch);
                if (f % 90 == 0)
                    audio->play("snd_stomp", 10, 0.2, pitch);
                audio->update();
            });
            std::this_thread::sleep_until(start + std::chrono::microseconds(16667LL * (f + 1)));
        }
        other += (cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - process0) -
                 (cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - thread0);
    }
    const double seconds = frames / 60.0 * double(state.iterations());
    state.counters["open_ms"] = openMs;
    state.counters["main_us_per_frame"] = main.mean();
    state.counters["main_p99_us"] = main.percentile(99);
    state.counters["main_pct"] = main.mean() / 16667 * 100;
    state.counters["other_threads_pct"] = other / seconds * 100;
    state.counters["peak_added_mb"] = statusMb("VmHWM") - before;
    state.counters["rss_added_mb"] = statusMb("VmRSS") - before;
}
BENCHMARK(BM_GameAudio)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_PlayLatency(benchmark::State& state) {
    auto audio = openGameAudio(state);
    const auto mixed = mixClock(*audio);
    if (!mixed) {
        state.SkipWithError("the device cannot say how much it has mixed");
        return;
    }
    audio->startTracks(kMusic, 100);
    uint32_t seed = 7;
    std::vector<double> ms;
    for (auto _ : state) {
        for (int i = 0; i < 200; ++i) {
            // Some time apart, so the calls fall anywhere within a mix.
            const auto wait = std::chrono::microseconds(5000 + nextRandom(seed) % 20000);
            const auto until = Clock::now() + wait;
            while (Clock::now() < until) {
                audio->update();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            const auto t0 = Clock::now();
            audio->play("snd_jump", 10, 1, 1);
            const double m0 = mixed();
            while (mixed() <= m0)
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        }
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p90_ms"] = ms[ms.size() * 9 / 10];
    state.counters["worst_ms"] = ms.back();
}
BENCHMARK(BM_PlayLatency)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

std::string renderFolder(benchmark::State& state) {
    const char* folder = std::getenv("MOONDASH_AUDIO_RENDER");
    if (!folder)
        state.SkipWithError("set MOONDASH_AUDIO_RENDER to a folder for the renders");
    return folder ? folder : "";
}

void BM_Render(benchmark::State& state) {
    const std::string folder = renderFolder(state);
    const bool sdl = md::chosenAudioEngine() == md::AudioEngine::Sdl;
    state.SetLabel(sdl ? "sdl" : "openal");
    for (auto _ : state)
        if (!folder.empty() &&
            (sdl ? md::test::renderScriptSdl(folder) : md::test::renderScriptOpenAl(folder)) != 0)
            state.SkipWithError("the render failed");
}
BENCHMARK(BM_Render)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_RenderCompare(benchmark::State& state) {
    const std::string folder = renderFolder(state);
    for (auto _ : state) {
        if (folder.empty())
            return;
        const auto ours = md::test::readSdlRender(folder);
        const auto theirs = md::decodeSound(folder + "/openal.wav");
        if (!ours || !theirs) {
            state.SkipWithError("a render is missing: run BM_Render with each engine first");
            return;
        }
        double worst = 0, relRms = 0;
        for (const auto& s : md::test::compareScriptRenders(*theirs, *ours)) {
            worst = std::max(worst, s.worst);
            relRms = std::max(relRms, s.relRms);
        }
        state.counters["worst_sample_diff"] = worst;
        state.counters["worst_rel_rms"] = relRms;
    }
}
BENCHMARK(BM_RenderCompare)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
