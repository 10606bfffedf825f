#pragma once

#include "platform/audio/Clip.hpp"
#include "platform/audio/MusicBus.hpp"
#include "platform/audio/Ramp.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace md {

// Our own mix of a fixed number of voices and the music into interleaved
// stereo floats, pulled a block at a time by whoever plays it. Every start,
// stop and change of gain or pitch is spread over a short ramp, so none of
// them clicks. Not thread-safe: the device's lock guards it.
class Mixer {
public:
    static constexpr double kRampSeconds = 0.004;
    // Music frames held ahead of the mix: how long the main thread may stall.
    static constexpr double kMusicAheadSeconds = 0.75;
    // A mono sound on both speakers at this gain: as loud as OpenAL Soft's
    // stereo output plays a sound at the listener (measured, the same from
    // 660 Hz to 1.5 kHz), so both engines give the game one balance.
    static constexpr float kMonoPan = 0.5957f;

    Mixer(int outRate, size_t voices);

    int rate() const { return rate_; }
    size_t voices() const { return voices_.size(); }
    size_t rampFrames() const { return ramp_; }

    // Starts a clip once on a voice; one still sounding there fades out meanwhile.
    // `pitch` scales the clip's speed (and so its length), resampled to the output.
    void start(size_t voice, std::shared_ptr<const Clip> clip, float gain, double pitch);
    // Fades the voice out; it is free at once.
    void stop(size_t voice);
    void setGain(size_t voice, float gain);
    void setPitch(size_t voice, double pitch);
    // Playing, neither finished nor stopped.
    bool active(size_t voice) const { return voices_[voice].on; }
    // The whole mix's gain, ramped too.
    void setMasterGain(float gain) { master_.set(gain, ramp_); }
    float masterGain() const { return master_.target(); }

    MusicBus& music() { return music_; }
    const MusicBus& music() const { return music_; }

    // Writes `frames` stereo frames (overwriting `out`).
    void mix(float* out, size_t frames);
    // Frames mixed since the mixer was made.
    uint64_t mixed() const { return mixed_; }

private:
    struct Voice {
        std::shared_ptr<const Clip> clip;
        size_t at = 0;
        double frac = 0;
        Ramp gain, step;
        bool on = false;
        bool fading = false; // a fade-out that ends the voice at gain 0
    };
    static constexpr size_t kFades = 8;

    double stepOf(const Clip& clip, double pitch) const;
    void fadeOut(Voice& v);
    void mixVoice(Voice& v, float* out, size_t frames);

    int rate_;
    size_t ramp_;
    std::vector<Voice> voices_;
    std::vector<Voice> fades_; // the tails of stopped and stolen voices
    MusicBus music_;
    Ramp master_{1.0f};
    uint64_t mixed_ = 0;
};

} // namespace md
