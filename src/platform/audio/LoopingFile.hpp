#pragma once

#include "platform/audio/LoopSource.hpp"

#include <memory>
#include <string>
#include <vector>

namespace md {

// A sound file's loop read by libsndfile while it plays.
class LoopingFile : public LoopSource {
public:
    // Nothing when the file is missing, empty or has more than two channels.
    static std::unique_ptr<LoopingFile> open(const std::string& path);
    ~LoopingFile() override;
    LoopingFile(const LoopingFile&) = delete;
    LoopingFile& operator=(const LoopingFile&) = delete;

    int rate() const override { return rate_; }
    int channels() const override { return channels_; }
    void read(int16_t* out, size_t frames) override;
    void rewind();

private:
    LoopingFile(void* file, int rate, int channels, long long pad, long long loop)
        : file_(file), rate_(rate), channels_(channels), pad_(pad), loop_(loop) {}
    void* file_;
    int rate_, channels_;
    long long pad_;      // frames before and after the loop in the file
    long long loop_;     // frames of the loop itself
    long long left_ = 0; // of the loop, from where the file stands
    std::vector<float> floats_;
};

} // namespace md
