/*
 * Keeps a ring of 16-bit frames, each holding the stereo samples of every track, and adds them
 * into a float mix at another rate. New frames go in behind the held ones; mixing draws between
 * the two oldest and drops those it has passed. A start must set the track count and size the ring
 * before pushing or mixing has any effect.
 */
#include "platform/audio/MusicBus.hpp"

#include <algorithm>

namespace md {

void MusicBus::start(size_t tracks, int rate, const std::vector<float>& gains) {
    rate_ = rate;
    gains_.clear();
    for (size_t t = 0; t < tracks; ++t)
        gains_.emplace_back(t < gains.size() ? gains[t] : 0.0f);
    ring_.assign(capacity_ * tracks * kChannels, 0);
    head_ = held_ = 0;
    frac_ = 0;
    played_ = 0;
}

void MusicBus::push(const int16_t* frames, size_t count) {
    const size_t width = tracks() * kChannels;
    count = std::min(count, space());
    for (size_t k = 0; k < count; ++k) {
        const size_t slot = (head_ + held_ + k) % capacity_;
        std::copy_n(frames + k * width, width, ring_.begin() + std::ptrdiff_t(slot * width));
    }
    held_ += count;
}

void MusicBus::setGain(size_t track, float gain, size_t rampFrames) {
    if (track < gains_.size())
        gains_[track].set(gain, rampFrames);
}

// `frames` must not exceed `held_`, which is unsigned and would wrap round.
void MusicBus::drop(size_t frames) {
    head_ = (head_ + frames) % capacity_;
    held_ -= frames;
    played_ += frames;
}

void MusicBus::mix(float* out, size_t frames, int outRate) {
    if (tracks() == 0 || outRate <= 0)
        return;
    // Ring frames per output frame: 44100 into 48000 gives 0.91875, so `frac_` goes 0, 0.91875,
    // then 1.8375, which drops one frame and keeps 0.8375.
    const double step = double(rate_) / outRate;
    constexpr float kScale = 1.0f / 32768;
    for (size_t i = 0; i < frames; ++i) {
        // Two frames to draw between; short of them the tracks wait together.
        if (held_ < 2)
            return;
        const int16_t* a = frame(0);
        const int16_t* b = frame(1);
        const auto f = float(frac_);
        float left = 0, right = 0;
        for (size_t t = 0; t < tracks(); ++t) {
            const float g = gains_[t].next() * kScale;
            const size_t l = t * kChannels, r = l + 1;
            left += g * (float(a[l]) + (float(b[l]) - float(a[l])) * f);
            right += g * (float(a[r]) + (float(b[r]) - float(a[r])) * f);
        }
        out[2 * i] += left;
        out[2 * i + 1] += right;
        frac_ += step;
        const auto whole = size_t(frac_);
        frac_ -= double(whole);
        drop(std::min(whole, held_));
    }
}

} // namespace md
