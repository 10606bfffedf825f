#pragma once

#include "platform/audio/Audio.hpp"
#include "platform/audio/Clip.hpp"
#include "platform/audio/DeviceRetry.hpp"
#include "platform/audio/LoopSource.hpp"
#include "platform/audio/Mixer.hpp"
#include "platform/audio/SoundData.hpp"
#include "platform/audio/TrackBook.hpp"
#include "platform/audio/VoicePool.hpp"

#include <SDL_audio.h>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace md {

// How the engine reaches SDL's output device. Tests replace these to unplug
// and plug back a device that cannot really be unplugged.
struct SdlAudioHooks {
    // Opens the default device for `want`, filling in what it got; 0 when none.
    std::function<SDL_AudioDeviceID(const SDL_AudioSpec& want, SDL_AudioSpec& have)> open;
    std::function<bool(SDL_AudioDeviceID)> connected; // false once the device is gone
    std::chrono::milliseconds retry{2000};            // between attempts to reopen
};

// Sounds mixed by our own mixer on SDL's audio device: needs no thread of
// ours, since SDL calls the mix (on its own thread, or on the main thread in a
// browser). The music is decoded on the main thread, a little each update,
// into a ring the mix reads from. When the device goes away the game plays on
// silently and the engine reopens the default device as soon as there is one,
// with the tracks restarted together.
class SdlAudio : public Audio {
public:
    static constexpr size_t kVoices = 32;
    static constexpr int kRate = 44100;
    static constexpr Uint16 kBlock = 512; // frames a mix: 12 ms at 44.1 kHz
    // Music frames decoded at most an update: the ring fills over a few frames
    // instead of stalling one, and a game down to 6 frames a second still
    // keeps its music fed.
    static constexpr size_t kFeedFrames = 8192;

    // Nothing when SDL has no audio or no device to open.
    static std::unique_ptr<SdlAudio> open(size_t voices = kVoices, SdlAudioHooks hooks = {});
    // SDL's audio system, started once for the process and left to SDL_Quit.
    static void startSystem();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void startTracks(const std::vector<std::string>& names, int priority) override;
    void setTrackGain(std::string_view name, double gain) override;
    double trackGain(std::string_view name) const override;
    void play(std::string_view name, int priority, double gain, double pitch) override;
    void stop(std::string_view name) override;
    bool playing(std::string_view name) const override;
    // Also feeds the music, notices a lost device and, later, reopens one.
    void update() override;
    void setMuted(bool muted) override;

    // Keeps every sound of one or two channels for playing.
    void load(const SoundSet& sounds);
    // A track that is read from its file while it plays instead of being loaded.
    void addStream(const std::string& name, const std::string& path);
    const VoicePool& voices() const { return pool_; }
    bool deviceLost() const { return device_ == 0; }
    // The output's rate and the frames mixed so far (0 without a device).
    int rate() const;
    uint64_t mixed() const;
    // Music frames decoded and waiting to be mixed.
    size_t musicAhead() const;
    // What the mix gives a track and the whole output now (-1 for no such track).
    float heardTrackGain(std::string_view name) const;
    float heardMasterGain() const;

private:
    explicit SdlAudio(size_t voices, SdlAudioHooks hooks);
    static void mixInto(void* self, Uint8* stream, int bytes);
    bool openDevice();
    void closeDevice();
    void beginTracks();
    void feedMusic();
    void reapFinished();
    // The music bus's track of this name, or -1.
    int busTrack(std::string_view name) const;

    SdlAudioHooks hooks_;
    size_t voiceCount_;
    SDL_AudioDeviceID device_ = 0;
    std::unique_ptr<Mixer> mixer_;
    std::map<std::string, std::shared_ptr<const Clip>, std::less<>> clips_;
    VoicePool pool_;
    TrackBook tracks_;
    // What the bus plays, track by track, and where each is read from.
    std::vector<std::string> busNames_;
    std::vector<std::unique_ptr<LoopSource>> feeds_;
    std::vector<int16_t> decoded_, interleaved_;
    DeviceRetry retry_;
    bool muted_ = false;
    bool audioInit_ = false;
};

} // namespace md
