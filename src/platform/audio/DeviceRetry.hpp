#pragma once

#include <chrono>

namespace md {

// An engine's lost output device: the player is told once, and a new default
// device is tried now and then rather than every frame.
class DeviceRetry {
public:
    explicit DeviceRetry(std::chrono::milliseconds every) : every_(every) {}

    void lost();
    // Whether it is time for another try; if so, the try counts from now.
    bool due();
    void back();

private:
    std::chrono::milliseconds every_;
    std::chrono::steady_clock::time_point lastTry_{};
};

} // namespace md
