#pragma once

namespace md {

// What a facility keeps for the room in play beside its entities (the particle
// types, say): it lives as long as the world and empties itself when a room ends.
class RoomState {
public:
    virtual ~RoomState() = default;
    virtual void roomEnded() = 0;
};

} // namespace md
