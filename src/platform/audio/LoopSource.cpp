#include "platform/audio/LoopSource.hpp"

#include <algorithm>
#include <cmath>

namespace md {

int16_t toSample16(float v) {
    return int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

namespace {

class MemoryLoop : public LoopSource {
public:
    explicit MemoryLoop(const SoundData& s) : rate_(s.rate), channels_(s.channels) {
        samples_.resize(s.samples.size());
        std::transform(s.samples.begin(), s.samples.end(), samples_.begin(), toSample16);
    }
    int rate() const override { return rate_; }
    int channels() const override { return channels_; }
    void read(int16_t* out, size_t frames) override {
        const size_t ch = size_t(channels_), total = samples_.size() / ch;
        while (frames > 0) {
            const size_t n = std::min(frames, total - at_);
            std::copy_n(samples_.begin() + std::ptrdiff_t(at_ * ch), n * ch, out);
            out += n * ch;
            frames -= n;
            at_ = (at_ + n) % total;
        }
    }

private:
    int rate_, channels_;
    std::vector<int16_t> samples_;
    size_t at_ = 0;
};

} // namespace

std::unique_ptr<LoopSource> loopOf(const SoundData& sound) {
    if (sound.channels < 1 || sound.channels > 2 || sound.frames() == 0)
        return nullptr;
    return std::make_unique<MemoryLoop>(sound);
}

} // namespace md
