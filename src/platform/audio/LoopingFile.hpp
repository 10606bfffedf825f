#pragma once

#include "platform/audio/PaddedLoop.hpp"

#include <memory>
#include <string>

namespace md {

// A sound file's loop read by libsndfile while it plays.
class LoopingFile final : public PaddedLoop {
public:
    // Nothing when the file is missing, empty or has more than two channels.
    static std::unique_ptr<LoopingFile> open(const std::string& path);
    ~LoopingFile() override;
    LoopingFile(const LoopingFile&) = delete;
    LoopingFile& operator=(const LoopingFile&) = delete;

private:
    LoopingFile(void* file, int rate, int channels, long long pad, long long loop)
        : PaddedLoop(rate, channels, pad, loop), file_(file) {}
    long long decode(float* into, long long frames) override;
    void seekStart() override;
    void* file_;
};

} // namespace md
