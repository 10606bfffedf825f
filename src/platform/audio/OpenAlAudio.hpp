#pragma once

#include "platform/audio/Audio.hpp"
#include "platform/audio/DeviceRetry.hpp"
#include "platform/audio/MusicStream.hpp"
#include "platform/audio/SoundData.hpp"
#include "platform/audio/TrackBook.hpp"
#include "platform/audio/VoicePool.hpp"

#include <AL/al.h>
#include <AL/alc.h>
#include <chrono>
#include <functional>
#include <map>
#include <memory>

namespace md {

// How the engine reaches the output device. Tests replace these to unplug
// and plug back a device that cannot really be unplugged.
struct AudioDeviceHooks {
    std::function<ALCdevice*()> open;          // the default device, or null
    std::function<bool(ALCdevice*)> connected; // false once the device is gone
    std::chrono::milliseconds retry{2000};     // between attempts to reopen
};

// Sounds mixed by OpenAL Soft: one buffer per short sound, one source per
// voice; long tracks stream from their files. When the device goes away the
// game plays on silently and the engine reopens the default device as soon as
// there is one, with the tracks restarted together.
// One at a time: it makes its context the process's current one.
class OpenAlAudio : public Audio {
public:
    static constexpr size_t kVoices = 32;

    // Nothing when there is no device to open.
    static std::unique_ptr<OpenAlAudio> open(size_t voices = kVoices, AudioDeviceHooks hooks = {});
    ~OpenAlAudio() override;
    OpenAlAudio(const OpenAlAudio&) = delete;
    OpenAlAudio& operator=(const OpenAlAudio&) = delete;

    void startTracks(const std::vector<std::string>& names, int priority) override;
    void setTrackGain(std::string_view name, double gain) override;
    double trackGain(std::string_view name) const override;
    void play(std::string_view name, int priority, double gain, double pitch) override;
    void stop(std::string_view name) override;
    bool playing(std::string_view name) const override;
    // Also notices a lost device and, later, reopens one.
    void update() override;
    void setMuted(bool muted) override;

    // Makes a buffer of every sound; sounds with more than two channels are left out.
    void load(const SoundSet& sounds);
    // A track that is read from its file while it plays instead of being loaded.
    void addStream(const std::string& name, const std::string& path);
    const VoicePool& voices() const { return pool_; }
    bool deviceLost() const { return !device_; }
    const MusicStream* stream() const { return stream_.get(); }
    // The source a started track plays on, 0 when it has none.
    ALuint trackSource(std::string_view name) const;

private:
    struct Pcm {
        ALenum format;
        int rate;
        std::vector<int16_t> samples;
    };

    explicit OpenAlAudio(size_t voices, AudioDeviceHooks hooks);
    bool openDevice();
    void closeDevice();
    void makeBuffer(const std::string& name, const Pcm& pcm);
    void beginTracks();
    ALuint buffer(std::string_view name) const;
    // Puts a voice's source back to silence, with no buffer attached.
    void silence(size_t voice);
    void reapFinished();

    AudioDeviceHooks hooks_;
    size_t voiceCount_;
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    bool directChannels_ = false;
    std::map<std::string, Pcm, std::less<>> pcm_; // kept to fill a reopened device
    std::map<std::string, ALuint, std::less<>> buffers_;
    std::vector<ALuint> sources_;
    VoicePool pool_;
    std::unique_ptr<MusicStream> stream_;
    TrackBook tracks_;
    DeviceRetry retry_;
    bool muted_ = false;
};

} // namespace md
