#pragma once

#include "platform/input/Input.hpp"

#include <array>

namespace md {

// controls.ini holds virtual-key numbers (38 the Up arrow, 87 W, as desktop game
// tools number them); the game takes each as the key at that position on a US
// layout. Key::Unknown for a number that names no key the game knows.
Key keyFromCode(double code);

// The run's own keys: they always work, whatever controls.ini binds beside them.
inline constexpr std::array<Key, 3> kFixedUpKeys{Key::Up, Key::W, Key::Space};
inline constexpr std::array<Key, 2> kFixedDownKeys{Key::Down, Key::S};
inline constexpr std::array<Key, 2> kFixedEndRunKeys{Key::Escape, Key::Backspace};

// The keys controls.ini adds: up (jump, glide), down (slide, fast fall) and the
// end of the run. Key::Unknown where a code names no key; nothing matches it.
struct RunKeys {
    std::array<Key, 3> up;   // goUp_Key, jump_Key, basAtt_Key
    std::array<Key, 2> down; // goDown_Key, vDash_Key
    Key endRun;              // endRun_Key
};
RunKeys runKeys();

// After controls.ini is read: a code that names no key is reported, naming the
// key and the code, and then adds nothing.
void checkKeyBindings();

} // namespace md
