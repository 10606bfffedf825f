#pragma once

#include "Build.hpp"

#include <string>
#include <vector>

namespace tools::art {

// The manifest text for the exported sprites, sorted by name, one sprite a line,
// so a change to one sprite is a one-line diff.
std::string manifestText(const std::vector<const Built*>& sprites);

// The PNG path of a sprite, relative to the manifest's folder.
std::string pngName(const Built& b);

} // namespace tools::art
