#pragma once

#include "Build.hpp"

#include <string>

namespace tools::art {

// Contact sheets: the sprites at several times their size, on the tinted
// backgrounds the game shows them on, written as PNGs to look at.
void writeSheets(Library& lib, const Palette& pal, const std::string& dir);

} // namespace tools::art
