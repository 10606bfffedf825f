#pragma once

#include "platform/audio/Audio.hpp"

#include <memory>
#include <string>

namespace md {

// The sound device's audio with every sound of the folder (by file stem), or
// silent audio when there is no device. Short sounds are decoded now; sounds
// longer than this stream from their files while they play, so the music
// costs neither start-up time nor memory.
constexpr double kStreamLongerThan = 10; // seconds
std::unique_ptr<Audio> openAudio(const std::string& soundDir);

} // namespace md
