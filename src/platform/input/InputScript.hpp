#pragma once

#include "platform/input/Input.hpp"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace md {

// A headless run's input: one event a line, "FRAME press|release KEY",
// "FRAME pointer X Y" (window pixels), "FRAME axis pad_leftx VALUE",
// "FRAME plug|unplug pad SLOT"; keys by SDL's names, "mouse_left", pad buttons as
// "pad_a", "pad_start". "#" starts a comment. Events take effect in their frame.
// Pad events go to slot 0 unless the name carries one ("pad1_a").
class InputScript {
public:
    struct Event {
        enum class Kind { Press, Release, Pointer, Axis, Plug, Unplug } kind;
        std::string target;
        double a = 0, b = 0;
    };

    // Parses a script strictly: a line that is not exactly one event (a frame
    // from 1, a known verb, a known key, button or axis, numbers in range and
    // nothing after them) is listed in errors with its line number. A script
    // with errors must not be played: a typo would test nothing.
    static InputScript parse(const std::string& text);
    static InputScript load(const std::string& path);

    void add(uint64_t frame, Event e) { events_[frame].push_back(std::move(e)); }
    // Feeds the events of a frame to the input.
    void apply(uint64_t frame, Input& in) const;

    std::vector<std::string> errors;

private:
    std::map<uint64_t, std::vector<Event>> events_;
};

} // namespace md
