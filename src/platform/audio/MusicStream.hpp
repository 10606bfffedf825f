#pragma once

#include <AL/al.h>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace md {

// A sound file read round and round as 16-bit samples, so a loop has no seam.
class LoopingFile {
public:
    // Nothing when the file is missing, empty or has more than two channels.
    static std::unique_ptr<LoopingFile> open(const std::string& path);
    ~LoopingFile();
    LoopingFile(const LoopingFile&) = delete;
    LoopingFile& operator=(const LoopingFile&) = delete;

    int rate() const { return rate_; }
    int channels() const { return channels_; }
    // Fills `frames` frames, going back to the start at the end of the file.
    void read(int16_t* out, size_t frames);
    void rewind();

private:
    LoopingFile(void* file, int rate, int channels, long long pad, long long loop)
        : file_(file), rate_(rate), channels_(channels), pad_(pad), loop_(loop) {}
    void* file_;
    int rate_, channels_;
    long long pad_;      // frames before and after the loop in the file
    long long loop_;     // frames of the loop itself
    long long left_ = 0; // of the loop, from where the file stands
    std::vector<float> floats_;
};

// Plays long looping tracks from their files through queues of small
// buffers, so no track is ever decoded whole. One thread feeds every track
// the same number of frames in the same order: tracks of one length started
// together stay on the same sample for as long as they play.
class MusicStream {
public:
    static constexpr size_t kBuffers = 6;
    static constexpr size_t kFrames = 4096; // per buffer: 93 ms at 44.1 kHz

    struct Track {
        std::unique_ptr<LoopingFile> file;
        ALuint source = 0;
    };

    // Queues the first buffers and starts every source in one call, on the
    // feeding thread: decoding the first buffers would hold up a frame.
    explicit MusicStream(std::vector<Track> tracks);
    // Stops the sources and leaves them with no buffer attached.
    ~MusicStream();
    MusicStream(const MusicStream&) = delete;
    MusicStream& operator=(const MusicStream&) = delete;

    // The source is one of the stream's and has not been started yet.
    bool starting(ALuint source) const;

private:
    void fill(Track& t, ALuint buffer);
    void start();
    void feed();
    void run();

    std::vector<Track> tracks_;
    std::vector<std::vector<ALuint>> buffers_; // per track
    std::vector<int16_t> scratch_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool quit_ = false;
    std::atomic<bool> started_{false};
    std::thread thread_;
};

} // namespace md
