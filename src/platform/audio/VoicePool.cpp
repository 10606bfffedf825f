/*
 * Keeps track of which sound holds which voice, without touching any audio itself. A claim takes a
 * free voice or else steals one through victim, and the caller must silence a stolen voice before
 * using it and release it when done.
 */
#include "platform/audio/VoicePool.hpp"

namespace md {

std::optional<VoicePool::Claim> VoicePool::claim(std::string_view sound, int priority) {
    std::optional<size_t> pick = freeVoice();
    if (!pick)
        pick = victim(priority);
    if (!pick)
        return std::nullopt;
    Voice& v = voices_[*pick];
    const bool stolen = v.busy;
    // The growing clock value orders claims by age, which victim uses to break ties.
    v = Voice{std::string(sound), priority, ++clock_, true, false};
    return Claim{*pick, stolen};
}

std::optional<size_t> VoicePool::freeVoice() const {
    for (size_t i = 0; i < voices_.size(); ++i)
        if (!voices_[i].busy)
            return i;
    return std::nullopt;
}

// Picks the lowest priority, then the oldest, and never a pinned or more important voice. For a
// request of 2 against priorities 1, 1 and 3 started at 5, 3 and 1, the second is taken.
std::optional<size_t> VoicePool::victim(int priority) const {
    std::optional<size_t> pick;
    for (size_t i = 0; i < voices_.size(); ++i) {
        const Voice& v = voices_[i];
        if (v.pinned || v.priority > priority)
            continue;
        const Voice* best = pick ? &voices_[*pick] : nullptr;
        if (!best || v.priority < best->priority ||
            (v.priority == best->priority && v.started < best->started))
            pick = i;
    }
    return pick;
}

std::optional<VoicePool::Claim> VoicePool::pin(std::string_view sound, int priority) {
    auto c = claim(sound, priority);
    if (c)
        voices_[c->index].pinned = true;
    return c;
}

void VoicePool::release(size_t index) {
    voices_[index] = Voice{};
}

std::vector<size_t> VoicePool::holding(std::string_view sound) const {
    std::vector<size_t> out;
    for (size_t i = 0; i < voices_.size(); ++i)
        if (voices_[i].busy && voices_[i].sound == sound)
            out.push_back(i);
    return out;
}

size_t VoicePool::busyCount() const {
    size_t n = 0;
    for (const Voice& v : voices_)
        n += v.busy;
    return n;
}

} // namespace md
