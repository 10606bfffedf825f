#pragma once

#include <string_view>

namespace md {

// The game's version, set once in the build (CMakeLists.txt's project line).
inline constexpr std::string_view kGameVersion = MOONDASH_VERSION;

} // namespace md
