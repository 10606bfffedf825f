#pragma once

#include "platform/runtime/Entity.hpp"

#include <functional>

namespace md {

// Start-up controller: classifies the platform, reads the configuration,
// chooses the texts, starts the music and hands over after one frame.
class RoomStart : public Entity {
public:
    // What a run started straight from the command line needs first, and the
    // menu would otherwise have done.
    explicit RoomStart(std::function<void()> prepareDirectRun = {})
        : prepareDirectRun_(std::move(prepareDirectRun)) {}
    std::string_view kind() const override { return "roomStart"; }
    void create() override;
    void beginStep() override;
    void endStep() override;

private:
    std::function<void()> prepareDirectRun_;
};

} // namespace md
