#include "platform/audio/SdlAudio.hpp"

#include <SDL.h>
#include <algorithm>

namespace md {

namespace {

// The bounds OpenAL Soft keeps a source's pitch and gain in, so that both
// engines play the same requests alike; what is not a number is the lower one.
constexpr double kMinPitch = 1.0 / 64, kMaxPitch = 255;

float heardGain(double gain) {
    return gain > 0 ? float(std::min(gain, 1.0)) : 0.0f;
}

double heardPitch(double pitch) {
    return pitch > kMinPitch ? std::min(pitch, kMaxPitch) : kMinPitch;
}

// The mixer is the callback's; every other touch of it takes the device's lock.
class DeviceLock {
public:
    explicit DeviceLock(SDL_AudioDeviceID d) : d_(d) {
        if (d_)
            SDL_LockAudioDevice(d_);
    }
    ~DeviceLock() {
        if (d_)
            SDL_UnlockAudioDevice(d_);
    }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    SDL_AudioDeviceID d_;
};

SdlAudioHooks withDefaults(SdlAudioHooks h) {
    if (!h.open)
        h.open = [](const SDL_AudioSpec& want, SDL_AudioSpec& have) {
            // The device's own rate is taken and resampled to; the format and the
            // channels are converted by SDL, so the mix is always float stereo.
            return SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                       SDL_AUDIO_ALLOW_FREQUENCY_CHANGE |
                                           SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
        };
    if (!h.connected)
        h.connected = [](SDL_AudioDeviceID d) {
            return SDL_GetAudioDeviceStatus(d) != SDL_AUDIO_STOPPED;
        };
    return h;
}

} // namespace

std::unique_ptr<SdlAudio> SdlAudio::open(size_t voices, SdlAudioHooks hooks) {
    std::unique_ptr<SdlAudio> audio(new SdlAudio(voices, withDefaults(std::move(hooks))));
    // Started by startSystem already: this thread only opens the device.
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return nullptr;
        audio->audioInit_ = true;
    }
    if (!audio->openDevice())
        return nullptr;
    return audio;
}

void SdlAudio::startSystem() {
    // No driver is no error: open() then finds none and the game runs silent.
    SDL_InitSubSystem(SDL_INIT_AUDIO);
}

SdlAudio::SdlAudio(size_t voices, SdlAudioHooks hooks)
    : hooks_(std::move(hooks)), voiceCount_(voices), pool_(voices), retry_(hooks_.retry) {}

SdlAudio::~SdlAudio() {
    closeDevice();
    if (audioInit_)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::mixInto(void* self, Uint8* stream, int bytes) {
    auto* audio = static_cast<SdlAudio*>(self);
    const auto frames = size_t(bytes) / (2 * sizeof(float));
    audio->mixer_->mix(reinterpret_cast<float*>(stream), frames);
}

bool SdlAudio::openDevice() {
    SDL_AudioSpec want{}, have{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kBlock;
    want.callback = &SdlAudio::mixInto;
    want.userdata = this;
    const SDL_AudioDeviceID id = hooks_.open(want, have);
    if (id == 0)
        return false;
    // Made before the device runs: it starts paused.
    mixer_ = std::make_unique<Mixer>(have.freq, voiceCount_);
    // A device reopened while the game is away stays as quiet as the lost one.
    if (muted_)
        mixer_->setMasterGain(0);
    device_ = id;
    SDL_PauseAudioDevice(id, 0);
    return true;
}

void SdlAudio::closeDevice() {
    if (device_)
        SDL_CloseAudioDevice(device_);
    device_ = 0;
    mixer_.reset();
    pool_ = VoicePool(voiceCount_);
    busNames_.clear();
    feeds_.clear();
}

void SdlAudio::load(const SoundSet& sounds) {
    for (const auto& [name, sound] : sounds)
        if (sound.channels >= 1 && sound.channels <= 2 && !sound.samples.empty())
            clips_.insert_or_assign(name, std::make_shared<Clip>(clipOf(sound)));
}

void SdlAudio::addStream(const std::string& name, const std::string& path) {
    tracks_.addStream(name, path);
}

void SdlAudio::startTracks(const std::vector<std::string>& names, int priority) {
    recordTracks(names, priority);
    tracks_.start(names, priority);
    if (device_)
        beginTracks();
}

// Starts the tracks from their beginnings, together, at their current gains.
void SdlAudio::beginTracks() {
    // Opened before the lock is taken: the mix must not wait for the files.
    std::vector<std::pair<std::string, std::unique_ptr<LoopSource>>> opened;
    for (const std::string& name : tracks_.names()) {
        std::unique_ptr<LoopSource> feed;
        if (const std::string* path = tracks_.streamPath(name))
            feed = openLoop(*path);
        else if (auto clip = clips_.find(name); clip != clips_.end())
            feed = loopOf(clip->second);
        // One ring holds them all, so they must share a rate.
        if (feed && (opened.empty() || feed->rate() == opened.front().second->rate()))
            opened.emplace_back(name, std::move(feed));
    }
    // The old files close after the lock is given back.
    const auto old = std::move(feeds_);
    busNames_.clear();
    feeds_.clear();
    std::vector<float> gains;
    DeviceLock lock(device_);
    for (const std::string& name : tracks_.names())
        for (size_t v : pool_.holding(name)) {
            mixer_->stop(v);
            pool_.release(v);
        }
    for (auto& [name, feed] : opened) {
        auto claim = pool_.pin(name, tracks_.priority());
        if (!claim)
            continue;
        mixer_->stop(claim->index);
        busNames_.push_back(name);
        gains.push_back(heardGain(tracks_.gain(name)));
        feeds_.push_back(std::move(feed));
    }
    mixer_->music().start(feeds_.size(), feeds_.empty() ? kRate : feeds_.front()->rate(), gains);
}

void SdlAudio::feedMusic() {
    if (!device_ || feeds_.empty())
        return;
    size_t frames = 0;
    {
        DeviceLock lock(device_);
        frames = std::min(mixer_->music().space(), kFeedFrames);
    }
    if (frames == 0)
        return;
    // Decoded without the lock, so the mix never waits for a decoder.
    const size_t width = feeds_.size() * MusicBus::kChannels;
    decoded_.resize(frames * MusicBus::kChannels);
    interleaved_.resize(frames * width);
    for (size_t t = 0; t < feeds_.size(); ++t) {
        feeds_[t]->read(decoded_.data(), frames);
        int16_t* to = interleaved_.data() + t * MusicBus::kChannels;
        if (feeds_[t]->channels() == 2)
            for (size_t k = 0; k < frames; ++k, to += width) {
                to[0] = decoded_[2 * k];
                to[1] = decoded_[2 * k + 1];
            }
        else
            for (size_t k = 0; k < frames; ++k, to += width)
                to[0] = to[1] = int16_t(float(decoded_[k]) * Mixer::kMonoPan);
    }
    DeviceLock lock(device_);
    mixer_->music().push(interleaved_.data(), frames);
}

int SdlAudio::busTrack(std::string_view name) const {
    for (size_t t = 0; t < busNames_.size(); ++t)
        if (busNames_[t] == name)
            return int(t);
    return -1;
}

void SdlAudio::setTrackGain(std::string_view name, double gain) {
    tracks_.setGain(name, gain);
    const int t = busTrack(name);
    if (!device_ || t < 0)
        return;
    DeviceLock lock(device_);
    mixer_->music().setGain(size_t(t), heardGain(gain), mixer_->rampFrames());
}

double SdlAudio::trackGain(std::string_view name) const {
    return tracks_.gain(name);
}

void SdlAudio::play(std::string_view name, int priority, double gain, double pitch) {
    recordPlay(name, priority, gain, pitch);
    auto clip = clips_.find(name);
    if (!device_ || clip == clips_.end())
        return;
    DeviceLock lock(device_);
    reapFinished();
    auto claim = pool_.claim(name, priority);
    if (!claim)
        return;
    // A stolen voice's old sound fades out under the new one.
    mixer_->start(claim->index, clip->second, heardGain(gain), heardPitch(pitch));
}

void SdlAudio::stop(std::string_view name) {
    recordStop(name);
    if (!device_)
        return;
    DeviceLock lock(device_);
    for (size_t v : pool_.holding(name)) {
        if (const int t = busTrack(name); pool_[v].pinned && t >= 0) {
            mixer_->music().setGain(size_t(t), 0, mixer_->rampFrames());
            busNames_[size_t(t)].clear();
        }
        mixer_->stop(v);
        pool_.release(v);
    }
}

bool SdlAudio::playing(std::string_view name) const {
    if (!device_)
        return false;
    DeviceLock lock(device_);
    for (size_t v : pool_.holding(name))
        if (pool_[v].pinned ? busTrack(name) >= 0 : mixer_->active(v))
            return true;
    return false;
}

void SdlAudio::update() {
    if (device_ && !hooks_.connected(device_)) {
        closeDevice();
        retry_.lost();
    }
    if (!device_) {
        if (!retry_.due() || !openDevice())
            return;
        retry_.back();
        beginTracks();
    } else {
        DeviceLock lock(device_);
        reapFinished();
    }
    feedMusic();
}

void SdlAudio::reapFinished() {
    for (size_t v = 0; v < pool_.size(); ++v)
        if (pool_[v].busy && !pool_[v].pinned && !mixer_->active(v))
            pool_.release(v);
}

void SdlAudio::setMuted(bool muted) {
    muted_ = muted;
    if (!device_)
        return;
    DeviceLock lock(device_);
    mixer_->setMasterGain(muted ? 0.0f : 1.0f);
}

int SdlAudio::rate() const {
    return mixer_ ? mixer_->rate() : 0;
}

uint64_t SdlAudio::mixed() const {
    DeviceLock lock(device_);
    return mixer_ ? mixer_->mixed() : 0;
}

float SdlAudio::heardTrackGain(std::string_view name) const {
    DeviceLock lock(device_);
    const int t = busTrack(name);
    return mixer_ && t >= 0 ? mixer_->music().gain(size_t(t)) : -1;
}

float SdlAudio::heardMasterGain() const {
    DeviceLock lock(device_);
    return mixer_ ? mixer_->masterGain() : 0;
}

size_t SdlAudio::musicAhead() const {
    DeviceLock lock(device_);
    return mixer_ ? mixer_->music().held() : 0;
}

} // namespace md
