/*
 * Makes sine waves in memory for tests to play, and gathers logged warnings by standing in for
 * SDL's log output function during an object's life.
 */
#pragma once

#include "platform/audio/SoundData.hpp"

#include <SDL_log.h>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace md::test {

// A sine of `seconds` at `hz`, for feeding the engine without asset files.
inline SoundData tone(double seconds, double hz, double amplitude = 0.5, int channels = 1) {
    SoundData s;
    s.channels = channels;
    // Rounded, since a product a hair under a whole number would otherwise lose a frame.
    const auto frames = static_cast<size_t>(std::lround(seconds * s.rate));
    s.samples.resize(frames * size_t(channels));
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            s.samples[i * size_t(channels) + size_t(c)] = static_cast<float>(
                amplitude * std::sin(2 * std::numbers::pi * hz * double(i) / s.rate));
    return s;
}

// The warnings logged while it lives, and nothing else of the log.
class CaughtWarnings {
public:
    CaughtWarnings() {
        // Saved before the swap, as the destructor puts both back; SDL has one output function per
        // process, so nested catchers must end in reverse order.
        SDL_LogGetOutputFunction(&oldLog_, &oldData_);
        SDL_LogSetOutputFunction(keep, &said_);
    }
    ~CaughtWarnings() { SDL_LogSetOutputFunction(oldLog_, oldData_); }
    // SDL holds the address of this object's said_, and a copy's destructor would restore the old
    // function too early.
    CaughtWarnings(const CaughtWarnings&) = delete;
    CaughtWarnings& operator=(const CaughtWarnings&) = delete;
    const std::vector<std::string>& said() const { return said_; }

private:
    static void keep(void* to, int, SDL_LogPriority priority, const char* message) {
        // Priorities rise with severity, so errors are kept too; lesser messages are dropped, not
        // passed on to the old function.
        if (priority >= SDL_LOG_PRIORITY_WARN)
            static_cast<std::vector<std::string>*>(to)->push_back(message);
    }
    std::vector<std::string> said_;
    SDL_LogOutputFunction oldLog_ = nullptr;
    void* oldData_ = nullptr;
};

} // namespace md::test
