#pragma once

// The scripted run on OpenAL Soft, for comparing our engine with it.

#include "AudioScript.hpp"
#include "platform/audio/OpenAlAudio.hpp"

#include <AL/alext.h>

namespace md::test {

// Left in the folder when OpenAL cannot say how much it has mixed.
inline constexpr const char* kNoClock = "no-device-clock";

// Through OpenAL's wave writer into folder/openal.wav; once a process, as
// OpenAL reads its configuration once. 0 when it played.
inline int renderScriptOpenAl(const std::string& folder) {
    const std::string conf = folder + "/alsoft.conf";
    std::ofstream(conf) << "[general]\ndrivers = wave\nfrequency = 44100\nchannels = stereo\n"
                           "sample-type = float32\noutput-limiter = false\ndither = false\n"
                           "period_size = 512\nresampler = linear\n[wave]\nfile = "
                        << folder << "/openal.wav\n";
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
    auto audio = OpenAlAudio::open(8);
    if (!audio)
        return 3;
    ALCdevice* device = alcGetContextsDevice(alcGetCurrentContext());
    if (!alcIsExtensionPresent(device, "ALC_SOFT_device_clock")) {
        std::ofstream(folder + "/" + kNoClock) << "";
        return 0;
    }
    auto clock =
        reinterpret_cast<LPALCGETINTEGER64VSOFT>(alcGetProcAddress(device, "alcGetInteger64vSOFT"));
    loadScriptSounds(*audio, writeScriptSounds(folder));
    const auto mixed = [&] {
        ALCint64SOFT ns = 0;
        clock(device, ALC_DEVICE_CLOCK_SOFT, 1, &ns);
        return double(ns) * 1e-9;
    };
    if (!playScript(*audio, mixed))
        return 4;
    audio.reset();
    return 0;
}

} // namespace md::test
