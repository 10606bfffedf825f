/*
 * Turns track starts, plays and stops into events in the shared log, through helpers that a
 * backend calls before acting. The silent backend then keeps track gains in its TrackBook, so they
 * can be read back without a device, while a play or stop leaves nothing but its log entry.
 */
#include "platform/audio/Audio.hpp"

namespace md {

// Logs one event per name, so an empty list logs nothing.
void Audio::recordTracks(const std::vector<std::string>& names, int priority) {
    for (const auto& n : names)
        record({SoundEvent::Kind::Tracks, 0, n, 0, 1, priority});
}

void Audio::recordPlay(std::string_view name, int priority, double gain, double pitch) {
    record({SoundEvent::Kind::Play, 0, std::string(name), gain, pitch, priority});
}

void Audio::recordStop(std::string_view name) {
    record({SoundEvent::Kind::Stop, 0, std::string(name), 0, 1, 0});
}

void SilentAudio::startTracks(const std::vector<std::string>& names, int priority) {
    recordTracks(names, priority);
    tracks_.start(names, priority);
}

void SilentAudio::setTrackGain(std::string_view name, double gain) {
    tracks_.setGain(name, gain);
}

double SilentAudio::trackGain(std::string_view name) const {
    return tracks_.gain(name);
}

void SilentAudio::play(std::string_view name, int priority, double gain, double pitch) {
    recordPlay(name, priority, gain, pitch);
}

void SilentAudio::stop(std::string_view name) {
    recordStop(name);
}

} // namespace md
