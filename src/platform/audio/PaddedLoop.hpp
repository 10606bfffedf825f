#pragma once

#include "platform/audio/LoopSource.hpp"

#include <vector>

namespace md {

// A file's padded loop decoded while it plays, whatever the codec: the codec
// gives floats from where the file stands; this keeps the loop's place, skips
// the pad after each return to the start and makes 16-bit samples of them.
class PaddedLoop : public LoopSource {
public:
    int rate() const override { return rate_; }
    int channels() const override { return channels_; }
    void read(int16_t* out, size_t frames) final;

protected:
    // pad: frames before and after the loop in the file; loop: the loop's own.
    PaddedLoop(int rate, int channels, long long pad, long long loop)
        : rate_(rate), channels_(channels), pad_(pad), loop_(loop) {}
    // Up to `frames` interleaved frames from where the file stands; 0 or less
    // at its end or where it is damaged.
    virtual long long decode(float* into, long long frames) = 0;
    virtual void seekStart() = 0;
    // From the very start, decoding the pad away: a seek into a Vorbis stream
    // need not land on the exact sample, the start always does.
    void rewind();

private:
    int rate_, channels_;
    long long pad_, loop_;
    long long left_ = 0; // of the loop, from where the file stands
    std::vector<float> floats_;
};

} // namespace md
