#pragma once

#include <string>

namespace md {

// A save that failed loses the player's data, so it is said, once per failure,
// and the game goes on.
void warnSaveFailed(const std::string& file, const std::string& why);

} // namespace md
