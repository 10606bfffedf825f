#pragma once

#include "platform/audio/Audio.hpp"

#include <memory>
#include <string>
#include <vector>

namespace md {

// Audio whose device comes after the game has started (the page fetches its
// sounds after the first frame). Until then it is silent audio; on attach the
// music tracks started so far start on the device at their present gains, so
// the layers are as aligned as tracks started together always are. Effects
// asked for before are not played late.
class LateAudio final : public Audio {
public:
    void attach(std::unique_ptr<Audio> device);
    bool attached() const { return device_ != nullptr; }

    void startTracks(const std::vector<std::string>& names, int priority) override;
    void setTrackGain(std::string_view name, double gain) override;
    double trackGain(std::string_view name) const override;
    void play(std::string_view name, int priority, double gain, double pitch) override;
    void stop(std::string_view name) override;
    bool playing(std::string_view name) const override;
    void update() override;
    void setMuted(bool muted) override;

private:
    SilentAudio waiting_;
    std::unique_ptr<Audio> device_;
    std::vector<std::string> tracks_;
    int trackPriority_ = 0;
    bool muted_ = false;
};

} // namespace md
