#pragma once

#include <chrono>
#include <cstdio>
#include <string>

namespace md {

// --frame-log: one line per presented frame, the milliseconds since the one
// before (the first: since the program started), written out at once so that a
// reader sees each frame as it happens.
class FrameLog {
public:
    using Clock = std::chrono::steady_clock;

    FrameLog(const std::string& path, Clock::time_point started);
    ~FrameLog();
    FrameLog(const FrameLog&) = delete;
    FrameLog& operator=(const FrameLog&) = delete;

    bool open() const { return file_ != nullptr; }
    // Call right after a frame was presented.
    void presented();

private:
    std::FILE* file_ = nullptr;
    Clock::time_point last_;
};

} // namespace md
