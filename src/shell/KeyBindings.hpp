#pragma once

#include "platform/input/Input.hpp"

#include <array>

namespace md {

// controls.ini holds virtual-key numbers (38 the Up arrow, 87 W, as desktop game
// tools number them); the game takes each as the key at that position on a US
// layout. Key::Unknown for a number that names no key the game knows.
Key keyFromCode(double code);

// The run's keys as controls.ini binds them: up (jump, glide), down (slide, fast
// fall) and the end of the run. Backspace always ends a run too.
struct RunKeys {
    std::array<Key, 3> up;   // goUp_Key, jump_Key, basAtt_Key
    std::array<Key, 2> down; // goDown_Key, vDash_Key
    Key endRun;              // endRun_Key
};
RunKeys runKeys();

// After controls.ini is read: a code that names no key goes back to its default,
// with a warning naming the key and the code.
void checkKeyBindings();

} // namespace md
