#pragma once

#include "platform/audio/TrackBook.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace md {

// Pitch and gain that a sound takes when it starts on it.
struct Emitter {
    double pitch = 1;
    double gain = 1;
};

struct SoundEvent {
    enum class Kind { Play, Stop, Tracks } kind = Kind::Play;
    uint64_t frame = 0;
    std::string name;
    double gain = 1, pitch = 1;
    int priority = 0;
};

// Sounds are known by name (the file's stem under the sound folder).
// A gain below 0 is heard as 0. Every call is safe without a device.
class Audio {
public:
    virtual ~Audio() = default;

    // Starts looping tracks together, on the same sample, at gain 0.
    virtual void startTracks(const std::vector<std::string>& names, int priority) = 0;
    virtual void setTrackGain(std::string_view name, double gain) = 0;
    virtual double trackGain(std::string_view name) const = 0;
    // Starts a sound once, not looping.
    virtual void play(std::string_view name, int priority, double gain, double pitch) = 0;
    // Stops every instance of a sound.
    virtual void stop(std::string_view name) = 0;
    virtual bool playing(std::string_view name) const = 0;
    // Once per frame: frees finished voices.
    virtual void update() {}
    // Silences everything while the game is away (window unfocused), without
    // stopping or restarting a sound.
    virtual void setMuted(bool) {}

    void playOn(const Emitter& e, std::string_view name, int priority) {
        play(name, priority, e.gain, e.pitch);
    }

    // What was asked of the audio, for reports and tests.
    void setFrame(uint64_t f) { frame_ = f; }
    const std::vector<SoundEvent>& log() const { return log_; }

protected:
    void record(SoundEvent e) {
        e.frame = frame_;
        log_.push_back(std::move(e));
    }
    // Every backend logs the same events, so reports do not depend on the device.
    void recordTracks(const std::vector<std::string>& names, int priority);
    void recordPlay(std::string_view name, int priority, double gain, double pitch);
    void recordStop(std::string_view name);

private:
    uint64_t frame_ = 0;
    std::vector<SoundEvent> log_;
};

// No device: remembers what was asked and plays nothing.
class SilentAudio : public Audio {
public:
    void startTracks(const std::vector<std::string>& names, int priority) override;
    void setTrackGain(std::string_view name, double gain) override;
    void play(std::string_view name, int priority, double gain, double pitch) override;
    void stop(std::string_view name) override;
    double trackGain(std::string_view name) const override;
    bool playing(std::string_view) const override { return false; }

private:
    TrackBook tracks_;
};

} // namespace md
