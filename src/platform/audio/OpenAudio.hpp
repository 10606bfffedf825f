#pragma once

#include "platform/audio/Audio.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace md {

// The sound device's audio with every sound of the folder (by file stem), or
// silent audio when there is no device. Short sounds are decoded now; files
// bigger than this (some ten seconds of Vorbis) stream while they play, so the
// music costs neither start-up time nor memory. Told by size, because even
// reading a Vorbis file's length means reading the file.
// A sound of `expected` that the folder lacks, and a file that does not decode,
// is a warning naming it; the game plays on without it.
constexpr uintmax_t kStreamAbove = 256 * 1024; // bytes
std::unique_ptr<Audio> openAudio(const std::string& soundDir,
                                 const std::vector<std::string>& expected = {});

// Our own mixer over SDL's audio device, or OpenAL Soft: MOONDASH_AUDIO=openal
// chooses OpenAL where it is built (Linux); a build without it has only ours.
enum class AudioEngine { OpenAl, Sdl };
AudioEngine chosenAudioEngine();

// Before openAudio runs on another thread: the audio system the chosen engine
// needs, started on the calling (main) thread.
void startAudioSystem();

} // namespace md
