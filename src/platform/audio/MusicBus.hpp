#pragma once

#include "platform/audio/Ramp.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace md {

// The looping tracks, mixed from one ring that holds a frame of every track
// side by side: the tracks can only move on together, so they stay on the
// same sample whatever the output rate, and a ring that runs dry holds them
// all, still in step. The main thread fills the ring, the mix drains it.
class MusicBus {
public:
    static constexpr int kChannels = 2; // every track is held as stereo

    explicit MusicBus(size_t capacity) : capacity_(capacity) {}

    // Starts over with `tracks` tracks at `rate`, an empty ring, at these gains.
    void start(size_t tracks, int rate, const std::vector<float>& gains);
    void clear() { start(0, rate_, {}); }
    size_t tracks() const { return gains_.size(); }
    int rate() const { return rate_; }

    // Frames the ring has room for.
    size_t space() const { return tracks() ? capacity_ - held_ : 0; }
    size_t held() const { return held_; }
    // `frames` ring frames, each the stereo samples of every track in order.
    void push(const int16_t* frames, size_t count);
    void setGain(size_t track, float gain, size_t rampFrames);
    float gain(size_t track) const { return gains_[track].target(); }

    // Adds the tracks into interleaved stereo, resampled to `outRate`.
    void mix(float* out, size_t frames, int outRate);
    // Frames of the tracks played since the start.
    uint64_t played() const { return played_; }

private:
    const int16_t* frame(size_t k) const {
        return ring_.data() + ((head_ + k) % capacity_) * tracks() * kChannels;
    }
    void drop(size_t frames);

    size_t capacity_;
    int rate_ = 44100;
    std::vector<int16_t> ring_;
    size_t head_ = 0, held_ = 0;
    double frac_ = 0;
    uint64_t played_ = 0;
    std::vector<Ramp> gains_;
};

} // namespace md
