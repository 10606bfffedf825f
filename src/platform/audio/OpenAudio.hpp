#pragma once

#include "platform/audio/Audio.hpp"

#include <memory>
#include <string>

namespace md {

// The sound device's audio with every sound of the folder loaded (by file stem),
// or silent audio when there is no device.
std::unique_ptr<Audio> openAudio(const std::string& soundDir);

} // namespace md
