#include "platform/audio/MusicStream.hpp"

#include <algorithm>
#include <chrono>

namespace md {

MusicStream::MusicStream(std::vector<Track> tracks)
    : tracks_(std::move(tracks)), buffers_(tracks_.size()) {
    for (auto& b : buffers_) {
        b.resize(kBuffers);
        alGenBuffers(ALsizei(kBuffers), b.data());
    }
    thread_ = std::thread([this] {
        start();
        started_ = true;
        run();
    });
}

bool MusicStream::starting(ALuint source) const {
    return !started_ && std::any_of(tracks_.begin(), tracks_.end(),
                                    [source](const Track& t) { return t.source == source; });
}

MusicStream::~MusicStream() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    thread_.join();
    for (size_t i = 0; i < tracks_.size(); ++i) {
        alSourceStop(tracks_[i].source);
        alSourcei(tracks_[i].source, AL_BUFFER, 0);
        alDeleteBuffers(ALsizei(kBuffers), buffers_[i].data());
    }
}

void MusicStream::fill(Track& t, ALuint buffer) {
    scratch_.resize(kFrames * size_t(t.file->channels()));
    t.file->read(scratch_.data(), kFrames);
    alBufferData(buffer, t.file->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                 scratch_.data(), ALsizei(scratch_.size() * sizeof(int16_t)), t.file->rate());
    alSourceQueueBuffers(t.source, 1, &buffer);
}

void MusicStream::start() {
    std::vector<ALuint> sources;
    for (size_t i = 0; i < tracks_.size(); ++i) {
        for (ALuint b : buffers_[i])
            fill(tracks_[i], b);
        sources.push_back(tracks_[i].source);
    }
    if (!sources.empty())
        alSourcePlayv(ALsizei(sources.size()), sources.data());
}

void MusicStream::feed() {
    bool dry = false;
    for (size_t i = 0; i < tracks_.size(); ++i) {
        ALint state = AL_PLAYING;
        alGetSourcei(tracks_[i].source, AL_SOURCE_STATE, &state);
        dry = dry || state != AL_PLAYING;
    }
    if (dry) {
        // A busy machine let a queue run out. Every file has been read equally far,
        // so dropping what is queued and starting again together keeps them in step.
        std::vector<ALuint> sources;
        for (const Track& t : tracks_)
            sources.push_back(t.source);
        alSourceStopv(ALsizei(sources.size()), sources.data());
        for (Track& t : tracks_)
            alSourcei(t.source, AL_BUFFER, 0);
        start();
        return;
    }
    // Every track is refilled by as many buffers as the slowest has played, so
    // none runs ahead of the others in its file.
    ALint done = ALint(kBuffers);
    for (const Track& t : tracks_) {
        ALint n = 0;
        alGetSourcei(t.source, AL_BUFFERS_PROCESSED, &n);
        done = std::min(done, n);
    }
    for (Track& t : tracks_)
        for (ALint k = 0; k < done; ++k) {
            ALuint b = 0;
            alSourceUnqueueBuffers(t.source, 1, &b);
            fill(t, b);
        }
}

void MusicStream::run() {
    std::unique_lock lock(mutex_);
    while (!quit_) {
        lock.unlock();
        feed();
        lock.lock();
        // A third of a buffer: the queue holds many, so a late wake costs nothing.
        wake_.wait_for(lock, std::chrono::milliseconds(30), [this] { return quit_; });
    }
}

} // namespace md
