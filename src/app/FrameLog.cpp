/*
 * Times the gap between presented frames on a steady clock; with an empty path or a file that
 * fails to open, presented() does nothing.
 */
#include "app/FrameLog.hpp"

namespace md {

FrameLog::FrameLog(const std::string& path, Clock::time_point started) : last_(started) {
    if (!path.empty())
        file_ = std::fopen(path.c_str(), "w");
}

FrameLog::~FrameLog() {
    if (file_)
        std::fclose(file_);
}

void FrameLog::presented() {
    if (!file_)
        return;
    const Clock::time_point now = Clock::now();
    std::fprintf(file_, "%.3f\n", std::chrono::duration<double, std::milli>(now - last_).count());
    std::fflush(file_);
    // Reusing the same reading leaves no gap, so the time spent writing counts in the next
    // interval.
    last_ = now;
}

} // namespace md
