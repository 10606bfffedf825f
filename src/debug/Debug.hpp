#pragma once

#include "platform/runtime/Entity.hpp"

#include <string>
#include <string_view>

namespace md {

struct DebugFrame;

// The developer's overlay; it lives through every room. F3 shows it, and
// while it shows, the current room can be restarted and its frame rate changed.
class Debug : public Entity {
public:
    std::string_view kind() const override { return "debug"; }
    void create() override;
    void step() override;
    void draw(Canvas& c) override;
    void drawGui(Canvas& c) override;

    // Layout; only the right column's anchor follows the window's size.
    // Unreported, as is the frame-rate sample below: the overlay is no part of
    // the game.
    double rightColumnX = 0;
    double leftColumnX = 5;
    double titleLineY = 0;
    double firstLineY = 45;
    double lineSep = 12;
    double groupSep = 25;
    std::string_view lineFont = "fnt_ArialBlack_9";

    double sampledFps = 0;
    double sampleClock = 0;

    // "Version: 0.01.00  Beta", from the build's version.
    static const std::string kVersion;

private:
    bool on() const;
    void followWindow();
    void drawRun(Canvas& c, const DebugFrame& f);
    void drawMenu(Canvas& c, const DebugFrame& f);
};

} // namespace md
