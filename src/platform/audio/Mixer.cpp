/*
 * Mixes voices, fading tails and music into interleaved stereo floats, resampling each clip by
 * stepping through it at its own speed. Starting or stopping a voice moves its old sound to a
 * separate set of fades, so the slot is free at once while the tail runs out. The master gain is
 * applied to the sum, which is then clamped to ±1.
 */
#include "platform/audio/Mixer.hpp"

#include <algorithm>
#include <cmath>

namespace md {

Mixer::Mixer(int outRate, size_t voices)
    : rate_(std::max(outRate, 1)),
      ramp_(std::max<size_t>(1, size_t(std::lround(kRampSeconds * rate_)))), voices_(voices),
      fades_(kFades), music_(size_t(kMusicAheadSeconds * rate_) + 2) {}

// Clip frames to advance per output frame: a 22050 Hz clip at pitch 1 on a 44100 Hz output gives
// 0.5, so each clip frame spans two output frames.
double Mixer::stepOf(const Clip& clip, double pitch) const {
    return pitch * clip.rate / rate_;
}

void Mixer::fadeOut(Voice& v) {
    if (!v.on)
        return;
    // The quietest tail makes room when every slot is taken.
    auto slot = std::find_if(fades_.begin(), fades_.end(), [](const Voice& f) { return !f.on; });
    if (slot == fades_.end())
        slot = std::min_element(fades_.begin(), fades_.end(), [](const Voice& a, const Voice& b) {
            return a.gain.value() < b.gain.value();
        });
    *slot = std::move(v);
    // The flag lets mixVoice drop the tail once its ramp to 0 has settled.
    slot->fading = true;
    slot->gain.set(0, ramp_);
    v = Voice{};
}

void Mixer::start(size_t voice, std::shared_ptr<const Clip> clip, float gain, double pitch) {
    Voice& v = voices_[voice];
    // The old sound fades out even when the new clip is then refused, which leaves the slot idle.
    fadeOut(v);
    if (!clip || clip->frames() == 0 || clip->channels < 1 || clip->channels > 2)
        return;
    // Read from the clip before the pointer is moved away. The pitch holds from the first frame,
    // while the gain rises from 0 so that the start does not click.
    v.step = Ramp(float(stepOf(*clip, pitch)));
    v.clip = std::move(clip);
    v.gain = Ramp(0);
    v.gain.set(gain, ramp_);
    v.on = true;
}

void Mixer::stop(size_t voice) {
    fadeOut(voices_[voice]);
}

void Mixer::setGain(size_t voice, float gain) {
    if (voices_[voice].on)
        voices_[voice].gain.set(gain, ramp_);
}

void Mixer::setPitch(size_t voice, double pitch) {
    Voice& v = voices_[voice];
    if (v.on)
        v.step.set(float(stepOf(*v.clip, pitch)), ramp_);
}

void Mixer::mixVoice(Voice& v, float* out, size_t frames) {
    const Clip& c = *v.clip;
    const size_t total = c.frames();
    const int16_t* s = c.samples.data();
    constexpr float kScale = 1.0f / 32768;
    for (size_t i = 0; i < frames; ++i) {
        // A voice at gain 0 that is not fading plays on, so setGain can still bring it back.
        if (v.at >= total || (v.fading && v.gain.settled())) {
            // This lets go of the clip, so c and s must not be used afterwards.
            v = Voice{};
            return;
        }
        const float g = v.gain.next() * kScale;
        const auto f = float(v.frac);
        // Past the last frame the sound meets silence, as a played-out one does.
        const bool last = v.at + 1 >= total;
        if (c.channels == 1) {
            const float a = s[v.at], b = last ? 0.0f : s[v.at + 1];
            const float x = g * kMonoPan * (a + (b - a) * f);
            out[2 * i] += x;
            out[2 * i + 1] += x;
        } else {
            const int16_t* p = s + 2 * v.at;
            for (int ch = 0; ch < 2; ++ch) {
                const float a = p[ch], b = last ? 0.0f : p[ch + 2];
                out[2 * i + size_t(ch)] += g * (a + (b - a) * f);
            }
        }
        // at is the whole frame and frac the part beyond it: from 10 and 0.75, a step of 1.5 makes
        // 2.25, so at becomes 12 and frac 0.25.
        v.frac += v.step.next();
        const auto whole = size_t(v.frac);
        v.frac -= double(whole);
        v.at += whole;
    }
}

void Mixer::mix(float* out, size_t frames) {
    // Voices add to what is in the buffer, so it has to start at zero.
    std::fill(out, out + 2 * frames, 0.0f);
    for (Voice& v : voices_)
        if (v.on)
            mixVoice(v, out, frames);
    for (Voice& v : fades_)
        if (v.on)
            mixVoice(v, out, frames);
    music_.mix(out, frames, rate_);
    for (size_t i = 0; i < frames; ++i) {
        // Taken once per frame, so both channels get the same gain and the ramp keeps its length.
        const float g = master_.next();
        out[2 * i] = std::clamp(out[2 * i] * g, -1.0f, 1.0f);
        out[2 * i + 1] = std::clamp(out[2 * i + 1] * g, -1.0f, 1.0f);
    }
    mixed_ += frames;
}

} // namespace md
