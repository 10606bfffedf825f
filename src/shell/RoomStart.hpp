#pragma once

#include "platform/runtime/Entity.hpp"

namespace md {

// Start-up controller: classifies the platform, reads the configuration,
// chooses the texts, starts the music and hands over after one frame.
class RoomStart : public Entity {
public:
    std::string_view kind() const override { return "roomStart"; }
    void create() override;
    void beginStep() override;
    void endStep() override;
};

} // namespace md
