/*
 * Spaces out the attempts to replace a lost output device: the loss starts the wait, and each
 * granted try starts it anew.
 */
#include "platform/audio/DeviceRetry.hpp"

#include "platform/log/Log.hpp"

namespace md {

void DeviceRetry::lost() {
    logWarning(LogCategory::Audio,
               "the output device was lost; playing on silently until one is back");
    // Counting from the loss makes the first try wait a full interval too.
    lastTry_ = std::chrono::steady_clock::now();
}

bool DeviceRetry::due() {
    const auto now = std::chrono::steady_clock::now();
    if (now - lastTry_ < every_)
        return false;
    lastTry_ = now;
    return true;
}

void DeviceRetry::back() {
    logInfo(LogCategory::Audio, "an output device is back");
}

} // namespace md
