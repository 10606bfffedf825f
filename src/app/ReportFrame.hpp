#pragma once

#include <string>

namespace md {

class World;

// One frame's whole state as text, for the golden replay's trace: a line each
// for the frame and room, the globals, every live entity (id, kind, position
// and its fields), the live particle count and each sound started this frame.
// Every field goes by its name as "name=value"; numbers are written by
// numberText, texts in double quotes with every byte outside printable ASCII,
// space, quote and backslash as \xHH, so the text is the same on every
// platform and never depends on what a file or a server put in a field.
//
//   frame 412 rm_game
//   globals OS=2 OS_Lang="en" ...
//   entity 57 weedSimple x=1203 y=400 ...
//   particles 12
//   sound snd_pickup gain=1 pitch=1.05 priority=5
std::string frameState(const World& world);

// The forms a text and a number take in frameState. A NaN is "nan" whatever its
// sign bit, which processors set differently.
std::string quotedText(const std::string& text);
std::string stateNumber(double v);

} // namespace md
