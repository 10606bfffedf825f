#include "platform/audio/MusicStream.hpp"

#include "platform/audio/SoundData.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <sndfile.h>

namespace md {

std::unique_ptr<LoopingFile> LoopingFile::open(const std::string& path) {
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (!f)
        return nullptr;
    if (info.frames < 1 || info.channels < 1 || info.channels > 2 || info.samplerate < 1) {
        sf_close(f);
        return nullptr;
    }
    const char* comment = sf_get_string(f, SF_STR_COMMENT);
    long long pad = loopPadOf(comment ? comment : "");
    if (info.frames <= 2 * pad)
        pad = 0;
    std::unique_ptr<LoopingFile> file(
        new LoopingFile(f, info.samplerate, info.channels, pad, info.frames - 2 * pad));
    file->rewind();
    return file;
}

LoopingFile::~LoopingFile() {
    sf_close(static_cast<SNDFILE*>(file_));
}

// From the very start, decoding the pad away: a seek into a Vorbis stream
// need not land on the exact sample, the start always does.
void LoopingFile::rewind() {
    auto* f = static_cast<SNDFILE*>(file_);
    sf_seek(f, 0, SEEK_SET);
    std::vector<float> skip(size_t(pad_) * size_t(channels_));
    for (long long skipped = 0; skipped < pad_;) {
        const sf_count_t got = sf_readf_float(f, skip.data(), pad_ - skipped);
        if (got <= 0)
            break;
        skipped += got;
    }
    left_ = loop_;
}

void LoopingFile::read(int16_t* out, size_t frames) {
    auto* f = static_cast<SNDFILE*>(file_);
    // Floats, converted here: libsndfile would not scale a float file's samples to 16 bits.
    floats_.resize(std::max(floats_.size(), frames * size_t(channels_)));
    float* in = floats_.data();
    bool rewound = false;
    while (frames > 0) {
        const sf_count_t got =
            left_ > 0 ? sf_readf_float(f, in, std::min<sf_count_t>(sf_count_t(frames), left_)) : 0;
        if (got <= 0) {
            // A file that gives nothing even from its start is damaged: pad with silence.
            if (rewound)
                break;
            rewind();
            rewound = true;
            continue;
        }
        rewound = false;
        left_ -= got;
        for (sf_count_t i = 0; i < got * channels_; ++i)
            *out++ = int16_t(std::lround(std::clamp(in[i], -1.0f, 1.0f) * 32767.0f));
        frames -= size_t(got);
    }
    std::fill(out, out + frames * size_t(channels_), int16_t(0));
}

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
