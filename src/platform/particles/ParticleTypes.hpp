#pragma once

#include "platform/particles/ParticleType.hpp"
#include "platform/runtime/RoomState.hpp"

#include <vector>

namespace md {

// The particle types alive in the world, by handle. Handles are whole numbers
// held in doubles, so the game's globals can keep them; they are never reused,
// so a stale handle finds nothing rather than someone else's type. A type lives
// until it is destroyed or the room it was made in ends.
class ParticleTypes : public RoomState {
public:
    void roomEnded() override { clear(); }
    double create(const ParticleType& t);
    // Valid until the next create or destroy.
    ParticleType* find(double handle);
    const ParticleType* find(double handle) const;
    // False when the handle names no live type.
    bool destroy(double handle);
    void clear() { slots_.clear(); }
    size_t size() const { return slots_.size(); }

private:
    struct Slot {
        int id = 0;
        ParticleType type;
    };
    std::vector<Slot> slots_;
    int nextId_ = 0;
};

} // namespace md
