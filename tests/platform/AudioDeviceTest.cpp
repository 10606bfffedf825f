// The engine on a real OpenAL Soft device: the wave-file backend writes the
// final mix to disk in real time, so the test can read what a listener hears.
// Each case runs in a fresh copy of the test program, because OpenAL reads its
// configuration once per process.
#include "AudioTestSounds.hpp"
#include "TestSupport.hpp"
#include "platform/audio/OpenAlAudio.hpp"
#include "platform/audio/OpenAudio.hpp"

#include <AL/alext.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

namespace md {
namespace {

constexpr size_t kLoop = 4410; // 0.1 s
constexpr float kImpulse = 0.5f;
// Left by the child for its parent when the device cannot say how much it has mixed.
constexpr const char* kNoClock = "no-device-clock";

// The device's own count of mixed sound, or null where it has none.
LPALCGETINTEGER64VSOFT deviceClock() {
    ALCdevice* device = alcGetContextsDevice(alcGetCurrentContext());
    if (!alcIsExtensionPresent(device, "ALC_SOFT_device_clock"))
        return nullptr;
    return reinterpret_cast<LPALCGETINTEGER64VSOFT>(
        alcGetProcAddress(device, "alcGetInteger64vSOFT"));
}

// Waits until the device has mixed this much more sound. Wall-clock sleeps
// are not enough: on a busy machine the mixer falls behind and then catches
// up in one burst, and a gain set meanwhile would cover the whole burst.
void waitMixed(LPALCGETINTEGER64VSOFT clock, double seconds) {
    ALCdevice* device = alcGetContextsDevice(alcGetCurrentContext());
    ALCint64SOFT start = 0, now = 0;
    clock(device, ALC_DEVICE_CLOCK_SOFT, 1, &start);
    // A stalled mixer fails the checks that follow instead of hanging the test.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    do {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        clock(device, ALC_DEVICE_CLOCK_SOFT, 1, &now);
    } while (double(now - start) < seconds * 1e9 && std::chrono::steady_clock::now() < limit);
}

// Three stereo "tracks" of one loop length, each a lone impulse: A left and B
// right on the loop's first frame, C on both halfway. In an aligned mix every
// impulse lands on one grid, and its height is its track's gain.
SoundSet gridSounds() {
    SoundSet set;
    for (const char* n : {"a", "b", "c"}) {
        SoundData s;
        s.channels = 2;
        s.samples.assign(kLoop * 2, 0.0f);
        set.emplace(n, s);
    }
    set["a"].samples[0] = kImpulse;
    set["b"].samples[1] = kImpulse;
    set["c"].samples[kLoop] = set["c"].samples[kLoop + 1] = kImpulse;
    set.emplace("beep", test::tone(0.1, 1000));
    return set;
}

// What the child process plays; the parent reads the file afterwards. The
// tracks stream from files, as the game's music does: a loop shorter than the
// stream's buffers wraps inside them, many times over.
int playScene(const std::string& conf, const std::string& folder) {
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
    auto audio = OpenAlAudio::open(8);
    if (!audio)
        return 3;
    const auto clock = deviceClock();
    if (!clock) {
        std::ofstream(folder + "/" + kNoClock) << "";
        return 0;
    }
    SoundSet sounds = gridSounds();
    for (const char* n : {"a", "b", "c"}) {
        const std::string path = folder + "/" + n + ".wav";
        if (!writeSound(path, sounds[n], SoundFormat::WavFloat))
            return 4;
        audio->addStream(n, path);
        sounds.erase(n);
    }
    audio->load(sounds);
    audio->startTracks({"a", "b", "c"}, 100);
    audio->setTrackGain("a", 1);
    audio->setTrackGain("b", 0.5);
    audio->setTrackGain("c", 0.25);
    waitMixed(clock, 0.35);
    audio->setTrackGain("a", -1); // heard as 0
    waitMixed(clock, 0.3);
    for (const char* n : {"a", "b", "c"})
        audio->setTrackGain(n, 0);
    waitMixed(clock, 0.1);
    audio->play("beep", 10, 1, 1);
    waitMixed(clock, 0.3);
    audio->play("beep", 10, 1, 2);
    waitMixed(clock, 0.25);
    audio.reset(); // closing the device finishes the file
    return 0;
}

struct Mix {
    SoundData wav;
    float left(size_t i) const { return wav.at(i, 0); }
    float right(size_t i) const { return wav.at(i, 1); }
    bool loud(size_t i, float above) const {
        return std::abs(left(i)) > above || std::abs(right(i)) > above;
    }
};

// Stretches of sound separated by at least `gap` quiet frames.
std::vector<std::pair<size_t, size_t>> stretches(const Mix& m, size_t from, size_t gap) {
    std::vector<std::pair<size_t, size_t>> out;
    for (size_t i = from; i < m.wav.frames(); ++i) {
        if (!m.loud(i, 0.01f))
            continue;
        if (out.empty() || i - out.back().second > gap)
            out.push_back({i, i + 1});
        else
            out.back().second = i + 1;
    }
    return out;
}

TEST(AudioDevice, TheWaveOutputHearsStreamedLayersAlignedTheirGainsAndThePitch) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child runs this test from its start too: it must find the parent's
    // folder, not make one of its own.
    std::optional<test::TempDir> own;
    std::string folder = getenv("MOONDASH_WAVE_TEST_DIR") ? getenv("MOONDASH_WAVE_TEST_DIR") : "";
    if (folder.empty()) {
        folder = own.emplace().path();
        setenv("MOONDASH_WAVE_TEST_DIR", folder.c_str(), 1);
    }
    const std::string wav = folder + "/mix.wav", conf = folder + "/alsoft.conf";
    {
        std::ofstream(conf) << "[general]\ndrivers = wave\nfrequency = 44100\nchannels = stereo\n"
                               "sample-type = float32\noutput-limiter = false\ndither = false\n"
                               "[wave]\nfile = "
                            << wav << "\n";
    }
    EXPECT_EXIT(std::_Exit(playScene(conf, folder)), ::testing::ExitedWithCode(0), "");
    unsetenv("MOONDASH_WAVE_TEST_DIR");
    if (std::filesystem::exists(folder + "/" + kNoClock))
        GTEST_SKIP() << "this OpenAL device has no mixing clock (ALC_SOFT_device_clock), so the "
                        "gain changes could not be placed in the mix";

    auto decoded = decodeSound(wav);
    ASSERT_TRUE(decoded) << "the wave backend wrote nothing";
    ASSERT_EQ(decoded->channels, 2);
    ASSERT_EQ(decoded->rate, 44100);
    const Mix mix{*decoded};
    const size_t frames = mix.wav.frames();
    ASSERT_GT(frames, size_t(44100));

    // The beep's two plays are the only long stretches of sound; the tracks'
    // impulses are single frames before them.
    size_t beepStart = frames;
    for (auto [a, b] : stretches(mix, 0, 100))
        if (b - a > 100) {
            beepStart = a;
            break;
        }
    ASSERT_LT(beepStart, frames) << "the effect was never heard";

    size_t first = 0;
    while (first < beepStart && !(std::abs(mix.left(first)) > 0.2f))
        ++first;
    ASSERT_LT(first, beepStart) << "track A was never heard at full gain";
    const size_t grid = first % kLoop;

    double a = 0, b = 0, c = 0;
    int aSilentBLoud = 0;
    for (size_t i = 0; i < beepStart; ++i) {
        if (!mix.loud(i, 0.01f))
            continue;
        const size_t at = (i + kLoop - grid) % kLoop;
        ASSERT_TRUE(at == 0 || at == kLoop / 2)
            << "sound off the shared grid at frame " << i << ": the layers drifted apart";
        if (at == 0) {
            a = std::max(a, double(std::abs(mix.left(i))));
            b = std::max(b, double(std::abs(mix.right(i))));
            aSilentBLoud += std::abs(mix.left(i)) < 1e-4f && std::abs(mix.right(i) - 0.25f) < 0.01f;
        } else {
            EXPECT_NEAR(mix.left(i), mix.right(i), 1e-4) << "C is centred";
            c = std::max(c, double(std::abs(mix.left(i))));
        }
    }
    EXPECT_NEAR(a, kImpulse * 1.0, 0.01) << "gain 1";
    EXPECT_NEAR(b, kImpulse * 0.5, 0.01) << "gain 0.5";
    EXPECT_NEAR(c, kImpulse * 0.25, 0.01) << "gain 0.25";
    EXPECT_GE(aSilentBLoud, 2) << "a gain of -1 must sound as 0 while B plays on";

    const auto beeps = stretches(mix, beepStart, 100);
    ASSERT_EQ(beeps.size(), 2u);
    const double normal = double(beeps[0].second - beeps[0].first);
    const double fast = double(beeps[1].second - beeps[1].first);
    EXPECT_NEAR(normal, 4410, 30) << "pitch 1 plays the sound as it is";
    EXPECT_NEAR(normal / fast, 2.0, 0.05) << "pitch 2 halves its length";
}

// Neither engine finds a device: the game runs silent.
int openWithoutDevice(const char* engine) {
    setenv("MOONDASH_AUDIO", engine, 1);
    setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto audio = openAudio(std::string(MOONDASH_SOURCE_DIR) + "/assets/sounds");
    auto* silent = dynamic_cast<SilentAudio*>(audio.get());
    if (!silent)
        return 4;
    audio->startTracks({"snd_music_1"}, 100);
    audio->play("snd_jump", 10, 1, 1);
    audio->stop("snd_jump");
    audio->update();
    return audio->log().size() == 3 && !audio->playing("snd_jump") ? 0 : 5;
}

TEST(AudioDevice, NoDeviceMeansSilentAudio) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const char* engine : {"sdl", "openal"}) {
        SCOPED_TRACE(engine);
        EXPECT_EXIT(std::_Exit(openWithoutDevice(engine)), ::testing::ExitedWithCode(0), "");
    }
}

} // namespace
} // namespace md
