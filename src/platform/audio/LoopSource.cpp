/*
 * Plays a clip held in memory as an endless loop: loopOf checks the clip, and the reader copies
 * runs of samples, going back to the start at the end. The clip is shared, while each loop keeps
 * its own position.
 */
#include "platform/audio/LoopSource.hpp"

#include <algorithm>
#include <cmath>

namespace md {

int16_t toSample16(float v) {
    // Clamping first keeps the result within ±32767; 0.5 gives 16383.5, which rounds to 16384.
    return int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

namespace {

class MemoryLoop : public LoopSource {
public:
    explicit MemoryLoop(std::shared_ptr<const Clip> c) : clip_(std::move(c)) {}
    int rate() const override { return clip_->rate; }
    int channels() const override { return clip_->channels; }
    void read(int16_t* out, size_t frames) override {
        const size_t ch = size_t(clip_->channels), total = clip_->frames();
        while (frames > 0) {
            // With 10 frames in the clip, at_ at 8 and 5 wanted, the first pass copies 2 and wraps
            // to 0, and the second copies 3.
            const size_t n = std::min(frames, total - at_);
            std::copy_n(clip_->samples.begin() + std::ptrdiff_t(at_ * ch), n * ch, out);
            out += n * ch;
            frames -= n;
            at_ = (at_ + n) % total;
        }
    }

private:
    std::shared_ptr<const Clip> clip_;
    size_t at_ = 0;
};

} // namespace

std::unique_ptr<LoopSource> loopOf(std::shared_ptr<const Clip> clip) {
    // An empty clip must not reach read, where a total of 0 would make the remainder a division by
    // zero.
    if (!clip || clip->channels < 1 || clip->channels > 2 || clip->frames() == 0)
        return nullptr;
    return std::make_unique<MemoryLoop>(std::move(clip));
}

std::unique_ptr<LoopSource> loopOf(const SoundData& sound) {
    return loopOf(std::make_shared<Clip>(clipOf(sound)));
}

} // namespace md
