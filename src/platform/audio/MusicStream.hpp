#pragma once

#include "platform/audio/LoopingFile.hpp"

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
