#pragma once

#include "platform/audio/Audio.hpp"
#include "platform/audio/SoundData.hpp"
#include "platform/audio/VoicePool.hpp"

#include <AL/al.h>
#include <AL/alc.h>
#include <map>
#include <memory>

namespace md {

// Sounds mixed by OpenAL Soft: one buffer per sound, one source per voice.
// One at a time: it makes its context the process's current one.
class OpenAlAudio : public Audio {
public:
    static constexpr size_t kVoices = 32;

    // Nothing when there is no device to open.
    static std::unique_ptr<OpenAlAudio> open(size_t voices = kVoices);
    ~OpenAlAudio() override;
    OpenAlAudio(const OpenAlAudio&) = delete;
    OpenAlAudio& operator=(const OpenAlAudio&) = delete;

    void startTracks(const std::vector<std::string>& names, int priority) override;
    void setTrackGain(std::string_view name, double gain) override;
    double trackGain(std::string_view name) const override;
    void play(std::string_view name, int priority, double gain, double pitch) override;
    void stop(std::string_view name) override;
    bool playing(std::string_view name) const override;
    void update() override;

    // Makes a buffer of every sound; sounds with more than two channels are left out.
    void load(const SoundSet& sounds);
    const VoicePool& voices() const { return pool_; }

private:
    OpenAlAudio(ALCdevice* device, ALCcontext* context, size_t voices);
    ALuint buffer(std::string_view name) const;
    // Puts a voice's source back to silence, with no buffer attached.
    void silence(size_t voice);
    void reapFinished();

    ALCdevice* device_;
    ALCcontext* context_;
    bool directChannels_ = false;
    std::map<std::string, ALuint, std::less<>> buffers_;
    std::vector<ALuint> sources_;
    VoicePool pool_;
    std::map<std::string, double, std::less<>> trackGains_;
};

} // namespace md
