#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace md {

// Which sound each of a fixed number of voices holds. Pinned voices carry
// the music and are never given to anything else until released.
class VoicePool {
public:
    struct Voice {
        std::string sound;
        int priority = 0;
        uint64_t started = 0;
        bool busy = false;
        bool pinned = false;
    };

    struct Claim {
        size_t index;
        // The voice was playing another sound that must be cut off first.
        bool stolen;
    };

    explicit VoicePool(size_t size) : voices_(size) {}

    // A free voice, or else the lowest-priority unpinned one (the oldest of
    // equals) if it is not above the newcomer's priority; nothing otherwise.
    std::optional<Claim> claim(std::string_view sound, int priority);
    // Like claim, but the voice stays out of reach of later claims.
    std::optional<Claim> pin(std::string_view sound, int priority);
    void release(size_t index);

    // Busy voices holding this sound, pinned or not.
    std::vector<size_t> holding(std::string_view sound) const;

    const Voice& operator[](size_t i) const { return voices_[i]; }
    size_t size() const { return voices_.size(); }
    size_t busyCount() const;

private:
    std::optional<size_t> freeVoice() const;
    std::optional<size_t> victim(int priority) const;

    std::vector<Voice> voices_;
    uint64_t clock_ = 0;
};

} // namespace md
