#pragma once

#include "platform/audio/Audio.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace md {

// The sound device's audio with every sound of the folder (by file stem), or
// silent audio when there is no device. Short sounds are decoded now; files
// bigger than this (some ten seconds of Vorbis) stream while they play, so the
// music costs neither start-up time nor memory. Told by size, because even
// reading a Vorbis file's length means reading the file.
constexpr uintmax_t kStreamAbove = 256 * 1024; // bytes
std::unique_ptr<Audio> openAudio(const std::string& soundDir);

// OpenAL Soft, or our own mixer over SDL's audio device. MOONDASH_AUDIO=sdl
// or =openal chooses where both are built; a build without OpenAL has only ours.
enum class AudioEngine { OpenAl, Sdl };
AudioEngine chosenAudioEngine();

} // namespace md
