#include "platform/audio/OpenAlAudio.hpp"

#include <AL/alext.h>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace md {

namespace {

// OpenAL refuses a pitch of 0 or less; such a sound plays as slow as it can.
constexpr double kMinPitch = 1.0 / 64;

ALfloat heardGain(double gain) {
    return static_cast<ALfloat>(std::max(gain, 0.0));
}

std::vector<int16_t> toPcm16(const std::vector<float>& in) {
    std::vector<int16_t> out(in.size());
    std::transform(in.begin(), in.end(), out.begin(), [](float v) {
        return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    });
    return out;
}

} // namespace

std::unique_ptr<OpenAlAudio> OpenAlAudio::open(size_t voices) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device)
        return nullptr;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context)
            alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    std::unique_ptr<OpenAlAudio> audio(new OpenAlAudio(device, context, voices));
    if (audio->sources_.size() != voices)
        return nullptr;
    return audio;
}

OpenAlAudio::OpenAlAudio(ALCdevice* device, ALCcontext* context, size_t voices)
    : device_(device), context_(context), pool_(voices) {
    alDistanceModel(AL_NONE);
    directChannels_ = alIsExtensionPresent("AL_SOFT_direct_channels");
    sources_.resize(voices);
    alGetError();
    alGenSources(static_cast<ALsizei>(voices), sources_.data());
    if (alGetError() != AL_NO_ERROR) {
        sources_.clear();
        return;
    }
    for (ALuint s : sources_) {
        // Every voice sits on the listener: the game has no positional sound.
        alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(s, AL_POSITION, 0, 0, 0);
        // Stereo music keeps its own left and right instead of being re-panned.
        if (directChannels_)
            alSourcei(s, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    }
}

OpenAlAudio::~OpenAlAudio() {
    if (!sources_.empty()) {
        alSourceStopv(static_cast<ALsizei>(sources_.size()), sources_.data());
        for (ALuint s : sources_)
            alSourcei(s, AL_BUFFER, 0);
        alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
    }
    for (auto& [name, id] : buffers_)
        alDeleteBuffers(1, &id);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

void OpenAlAudio::load(const SoundSet& sounds) {
    for (const auto& [name, sound] : sounds) {
        if (sound.channels > 2 || sound.samples.empty())
            continue;
        const std::vector<int16_t> pcm = toPcm16(sound.samples);
        ALuint id = 0;
        alGetError();
        alGenBuffers(1, &id);
        alBufferData(id, sound.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                     static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), sound.rate);
        if (alGetError() == AL_NO_ERROR)
            buffers_.emplace(name, id);
        else
            alDeleteBuffers(1, &id);
    }
}

ALuint OpenAlAudio::buffer(std::string_view name) const {
    auto it = buffers_.find(name);
    return it == buffers_.end() ? 0 : it->second;
}

void OpenAlAudio::silence(size_t voice) {
    alSourceStop(sources_[voice]);
    alSourcei(sources_[voice], AL_BUFFER, 0);
    alSourcei(sources_[voice], AL_LOOPING, AL_FALSE);
}

void OpenAlAudio::startTracks(const std::vector<std::string>& names, int priority) {
    recordTracks(names, priority);
    std::vector<ALuint> start;
    for (const std::string& name : names) {
        for (size_t v : pool_.holding(name)) {
            silence(v);
            pool_.release(v);
        }
        trackGains_[name] = 0;
        const ALuint buf = buffer(name);
        if (!buf)
            continue;
        auto claim = pool_.pin(name, priority);
        if (!claim)
            continue;
        const ALuint src = sources_[claim->index];
        if (claim->stolen)
            silence(claim->index);
        alSourcei(src, AL_BUFFER, static_cast<ALint>(buf));
        alSourcei(src, AL_LOOPING, AL_TRUE);
        alSourcef(src, AL_PITCH, 1);
        alSourcef(src, AL_GAIN, 0);
        start.push_back(src);
    }
    // One call starts them on the same output sample; equal lengths keep them there.
    if (!start.empty())
        alSourcePlayv(static_cast<ALsizei>(start.size()), start.data());
}

void OpenAlAudio::setTrackGain(std::string_view name, double gain) {
    trackGains_[std::string(name)] = gain;
    for (size_t v : pool_.holding(name))
        if (pool_[v].pinned)
            alSourcef(sources_[v], AL_GAIN, heardGain(gain));
}

double OpenAlAudio::trackGain(std::string_view name) const {
    auto it = trackGains_.find(name);
    return it == trackGains_.end() ? 0 : it->second;
}

void OpenAlAudio::play(std::string_view name, int priority, double gain, double pitch) {
    recordPlay(name, priority, gain, pitch);
    const ALuint buf = buffer(name);
    if (!buf)
        return;
    reapFinished();
    auto claim = pool_.claim(name, priority);
    if (!claim)
        return;
    const ALuint src = sources_[claim->index];
    if (claim->stolen)
        silence(claim->index);
    alSourcei(src, AL_BUFFER, static_cast<ALint>(buf));
    alSourcei(src, AL_LOOPING, AL_FALSE);
    alSourcef(src, AL_GAIN, heardGain(gain));
    alSourcef(src, AL_PITCH, static_cast<ALfloat>(std::max(pitch, kMinPitch)));
    alSourcePlay(src);
}

void OpenAlAudio::stop(std::string_view name) {
    recordStop(name);
    for (size_t v : pool_.holding(name)) {
        silence(v);
        pool_.release(v);
    }
}

bool OpenAlAudio::playing(std::string_view name) const {
    for (size_t v : pool_.holding(name)) {
        ALint state = AL_STOPPED;
        alGetSourcei(sources_[v], AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING)
            return true;
    }
    return false;
}

void OpenAlAudio::update() {
    reapFinished();
}

void OpenAlAudio::reapFinished() {
    for (size_t v = 0; v < pool_.size(); ++v) {
        if (!pool_[v].busy || pool_[v].pinned)
            continue;
        ALint state = AL_STOPPED;
        alGetSourcei(sources_[v], AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED) {
            silence(v);
            pool_.release(v);
        }
    }
}

} // namespace md
