#include "platform/audio/LateAudio.hpp"

namespace md {

void LateAudio::attach(std::unique_ptr<Audio> device) {
    device_ = std::move(device);
    if (!device_)
        return;
    device_->setMuted(muted_);
    // Tracks start at gain 0, so the gains held by waiting_ have to be set after startTracks, not
    // before.
    if (!tracks_.empty()) {
        device_->startTracks(tracks_, trackPriority_);
        for (const std::string& t : tracks_)
            device_->setTrackGain(t, waiting_.trackGain(t));
    }
}

void LateAudio::startTracks(const std::vector<std::string>& names, int priority) {
    recordTracks(names, priority);
    // The latest list replaces the one before it, so attach starts just the tracks of the last
    // call.
    tracks_ = names;
    trackPriority_ = priority;
    // waiting_ writes to a log of its own, so the event is not doubled in this object's log.
    waiting_.startTracks(names, priority);
    if (device_)
        device_->startTracks(names, priority);
}

void LateAudio::setTrackGain(std::string_view name, double gain) {
    waiting_.setTrackGain(name, gain);
    if (device_)
        device_->setTrackGain(name, gain);
}

double LateAudio::trackGain(std::string_view name) const {
    return device_ ? device_->trackGain(name) : waiting_.trackGain(name);
}

void LateAudio::play(std::string_view name, int priority, double gain, double pitch) {
    recordPlay(name, priority, gain, pitch);
    if (device_)
        device_->play(name, priority, gain, pitch);
}

void LateAudio::stop(std::string_view name) {
    recordStop(name);
    if (device_)
        device_->stop(name);
}

bool LateAudio::playing(std::string_view name) const {
    return device_ && device_->playing(name);
}

void LateAudio::update() {
    if (device_)
        device_->update();
}

void LateAudio::setMuted(bool muted) {
    muted_ = muted;
    if (device_)
        device_->setMuted(muted);
}

} // namespace md
