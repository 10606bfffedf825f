/*
 * Plays named sounds on a fixed set of OpenAL sources, where a voice's index in the pool is also
 * its index among the sources. Short sounds claim a voice and give it back once they end; tracks
 * pin theirs, looping from a buffer or fed by the stream's thread. Samples, track names, gains and
 * the muted state outlive the device, while sources, buffers, pool claims and the stream go with
 * it. The regular update call notices the loss, reopens a device when a retry is due and begins
 * the tracks again.
 */
#include "platform/audio/OpenAlAudio.hpp"

#include "platform/audio/LoopSource.hpp"

#include <AL/alext.h>
#include <AL/efx.h>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace md {

namespace {

// OpenAL refuses a pitch of 0 or less; such a sound plays as slow as it can.
constexpr double kMinPitch = 1.0 / 64;

// OpenAL rejects a negative gain and would leave the source at its former one, so anything below 0
// becomes silence.
ALfloat heardGain(double gain) {
    return static_cast<ALfloat>(std::max(gain, 0.0));
}

std::vector<int16_t> toPcm16(const std::vector<float>& in) {
    std::vector<int16_t> out(in.size());
    std::transform(in.begin(), in.end(), out.begin(), toSample16);
    return out;
}

AudioDeviceHooks withDefaults(AudioDeviceHooks h) {
    if (!h.open)
        h.open = [] { return alcOpenDevice(nullptr); };
    if (!h.connected)
        h.connected = [](ALCdevice* d) {
            // Without the extension a device cannot say it is gone: take it as there.
            if (!alcIsExtensionPresent(d, "ALC_EXT_disconnect"))
                return true;
            // Preset to connected, so a query that writes nothing does not count as a lost device.
            ALCint on = ALC_TRUE;
            alcGetIntegerv(d, ALC_CONNECTED, 1, &on);
            return on != ALC_FALSE;
        };
    return h;
}

} // namespace

std::unique_ptr<OpenAlAudio> OpenAlAudio::open(size_t voices, AudioDeviceHooks hooks) {
    std::unique_ptr<OpenAlAudio> audio(new OpenAlAudio(voices, withDefaults(std::move(hooks))));
    if (!audio->openDevice())
        return nullptr;
    return audio;
}

OpenAlAudio::OpenAlAudio(size_t voices, AudioDeviceHooks hooks)
    : hooks_(std::move(hooks)), voiceCount_(voices), pool_(voices), retry_(hooks_.retry) {}

OpenAlAudio::~OpenAlAudio() {
    closeDevice();
}

bool OpenAlAudio::openDevice() {
    ALCdevice* device = hooks_.open();
    // Until both device and context work, the members stay null; the other methods take a null
    // `device_` to mean there is no output.
    if (!device)
        return false;
    // No effect sends: the game has no effects, and every voice OpenAL Soft
    // sets up at once would carry mixing state for two of them.
    const ALCint attributes[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context)
            alcDestroyContext(context);
        alcCloseDevice(device);
        return false;
    }
    device_ = device;
    context_ = context;
    alDistanceModel(AL_NONE);
    directChannels_ = alIsExtensionPresent("AL_SOFT_direct_channels");
    sources_.resize(voiceCount_);
    // Clears any earlier error, so the check below sees only what alGenSources reports.
    alGetError();
    alGenSources(static_cast<ALsizei>(voiceCount_), sources_.data());
    if (alGetError() != AL_NO_ERROR) {
        // No sources were made, so the list is emptied before closeDevice would try to stop and
        // delete them.
        sources_.clear();
        closeDevice();
        return false;
    }
    for (ALuint s : sources_) {
        // Every voice sits on the listener: the game has no positional sound.
        alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(s, AL_POSITION, 0, 0, 0);
        // Stereo music keeps its own left and right instead of being re-panned.
        if (directChannels_)
            alSourcei(s, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    }
    // Buffers belong to the lost device, so each is made anew from the kept samples.
    for (const auto& [name, pcm] : pcm_)
        makeBuffer(name, pcm);
    // A device reopened while the game is away stays as quiet as the lost one.
    alListenerf(AL_GAIN, muted_ ? 0.0f : 1.0f);
    return true;
}

void OpenAlAudio::closeDevice() {
    // The stream goes first: its destructor joins the feeding thread and then still uses the
    // sources and the context.
    stream_.reset();
    if (!sources_.empty()) {
        alSourceStopv(static_cast<ALsizei>(sources_.size()), sources_.data());
        for (ALuint s : sources_)
            alSourcei(s, AL_BUFFER, 0);
        alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
        sources_.clear();
    }
    // Only after the sources are gone, since OpenAL refuses to delete a buffer that is still
    // attached to one.
    for (auto& [name, id] : buffers_)
        alDeleteBuffers(1, &id);
    buffers_.clear();
    pool_ = VoicePool(voiceCount_);
    if (context_) {
        // A context must not be current when it is destroyed.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
    }
    if (device_)
        alcCloseDevice(device_);
    context_ = nullptr;
    device_ = nullptr;
}

void OpenAlAudio::makeBuffer(const std::string& name, const Pcm& pcm) {
    ALuint id = 0;
    alGetError();
    alGenBuffers(1, &id);
    alBufferData(id, pcm.format, pcm.samples.data(),
                 static_cast<ALsizei>(pcm.samples.size() * sizeof(int16_t)), pcm.rate);
    // A sound whose buffer fails stays out of the map, so looking it up gives 0 and play skips it.
    if (alGetError() == AL_NO_ERROR)
        buffers_.insert_or_assign(name, id);
    else
        alDeleteBuffers(1, &id);
}

void OpenAlAudio::load(const SoundSet& sounds) {
    for (const auto& [name, sound] : sounds) {
        if (sound.channels > 2 || sound.samples.empty())
            continue;
        Pcm pcm{sound.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, sound.rate,
                toPcm16(sound.samples)};
        // Before the move below, which hands the samples over to `pcm_`. With no device they are
        // just kept, and openDevice makes the buffer.
        if (device_)
            makeBuffer(name, pcm);
        pcm_.insert_or_assign(name, std::move(pcm));
    }
}

void OpenAlAudio::addStream(const std::string& name, const std::string& path) {
    tracks_.addStream(name, path);
}

ALuint OpenAlAudio::buffer(std::string_view name) const {
    auto it = buffers_.find(name);
    return it == buffers_.end() ? 0 : it->second;
}

// The stop comes first because OpenAL does not let the buffer of a playing source be changed.
void OpenAlAudio::silence(size_t voice) {
    alSourceStop(sources_[voice]);
    alSourcei(sources_[voice], AL_BUFFER, 0);
    alSourcei(sources_[voice], AL_LOOPING, AL_FALSE);
}

// With no device the tracks are only noted in `tracks_`; update begins them once one is open.
void OpenAlAudio::startTracks(const std::vector<std::string>& names, int priority) {
    recordTracks(names, priority);
    tracks_.start(names, priority);
    if (device_)
        beginTracks();
}

// Starts the tracks from their beginnings, together, at their current gains.
void OpenAlAudio::beginTracks() {
    // Ends the old feeding thread before its sources are silenced and handed out again.
    stream_.reset();
    std::vector<MusicStream::Track> streamed;
    std::vector<ALuint> looped;
    for (const std::string& name : tracks_.names()) {
        // Frees voices already holding this name, so a restarted track does not sound twice.
        for (size_t v : pool_.holding(name)) {
            silence(v);
            pool_.release(v);
        }
        std::unique_ptr<LoopingFile> file;
        if (const std::string* path = tracks_.streamPath(name))
            file = LoopingFile::open(*path);
        // A stream file that does not open falls back to a loaded buffer of the same name; with
        // neither, the track is skipped.
        const ALuint buf = file ? 0 : buffer(name);
        if (!file && !buf)
            continue;
        // Pinned, so reapFinished leaves the voice alone even while its source is not playing.
        auto claim = pool_.pin(name, tracks_.priority());
        if (!claim)
            continue;
        const ALuint src = sources_[claim->index];
        if (claim->stolen)
            silence(claim->index);
        // The source may still have the pitch of the last sound played on it.
        alSourcef(src, AL_PITCH, 1);
        alSourcef(src, AL_GAIN, heardGain(tracks_.gain(name)));
        if (file) {
            // The file does the looping. A looping source would repeat its queue and never report
            // a buffer as processed, so the stream could not refill it.
            alSourcei(src, AL_LOOPING, AL_FALSE);
            streamed.push_back({std::move(file), src});
        } else {
            alSourcei(src, AL_BUFFER, static_cast<ALint>(buf));
            alSourcei(src, AL_LOOPING, AL_TRUE);
            looped.push_back(src);
        }
    }
    // One call starts them on the same output sample; equal lengths keep them there.
    if (!looped.empty())
        alSourcePlayv(static_cast<ALsizei>(looped.size()), looped.data());
    if (!streamed.empty())
        stream_ = std::make_unique<MusicStream>(std::move(streamed));
}

// The gain is stored even without a device, and beginTracks applies it later. Voices playing the
// same name as a one-off sound are not pinned and keep their own gain.
void OpenAlAudio::setTrackGain(std::string_view name, double gain) {
    tracks_.setGain(name, gain);
    if (!device_)
        return;
    for (size_t v : pool_.holding(name))
        if (pool_[v].pinned)
            alSourcef(sources_[v], AL_GAIN, heardGain(gain));
}

ALuint OpenAlAudio::trackSource(std::string_view name) const {
    for (size_t v : pool_.holding(name))
        if (pool_[v].pinned)
            return sources_[v];
    return 0;
}

double OpenAlAudio::trackGain(std::string_view name) const {
    return tracks_.gain(name);
}

void OpenAlAudio::play(std::string_view name, int priority, double gain, double pitch) {
    recordPlay(name, priority, gain, pitch);
    // Also covers a lost device: closeDevice empties `buffers_`, so the lookup gives 0 and
    // `sources_` is never indexed while empty.
    const ALuint buf = buffer(name);
    if (!buf)
        return;
    // Voices whose sounds have ended since the last update are freed first, so the claim does not
    // find them taken.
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
    // A pitch of 0 or below becomes 1/64, or 0.015625; 0.5 passes unchanged.
    alSourcef(src, AL_PITCH, static_cast<ALfloat>(std::max(pitch, kMinPitch)));
    alSourcePlay(src);
}

void OpenAlAudio::stop(std::string_view name) {
    recordStop(name);
    if (!device_)
        return;
    for (size_t v : pool_.holding(name)) {
        silence(v);
        pool_.release(v);
    }
}

bool OpenAlAudio::playing(std::string_view name) const {
    if (!device_)
        return false;
    for (size_t v : pool_.holding(name)) {
        ALint state = AL_STOPPED;
        alGetSourcei(sources_[v], AL_SOURCE_STATE, &state);
        // A track being started on the stream's thread already counts as playing.
        if (state == AL_PLAYING || (stream_ && stream_->starting(sources_[v])))
            return true;
    }
    return false;
}

// A loss falls through to the retry check in the same call. After a reopen only the tracks start
// again, from their beginnings; short sounds cut off by the loss are not resumed.
void OpenAlAudio::update() {
    if (device_ && !hooks_.connected(device_)) {
        closeDevice();
        retry_.lost();
    }
    if (!device_) {
        if (!retry_.due() || !openDevice())
            return;
        retry_.back();
        beginTracks();
        return;
    }
    reapFinished();
}

// Needs a device, as it indexes `sources_` by voice. Pinned voices are skipped because a streamed
// source can be stopped for a moment when its queue runs out, and must stay with its track.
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

void OpenAlAudio::setMuted(bool muted) {
    // Stored even with no device, since openDevice sets the listener's gain from it.
    muted_ = muted;
    // The listener's gain scales every source at once and leaves their own alone.
    if (device_)
        alListenerf(AL_GAIN, muted ? 0.0f : 1.0f);
}

} // namespace md
