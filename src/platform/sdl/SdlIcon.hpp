#pragma once

#include <SDL.h>
#include <string>

namespace md {

// The picture at path made `factor` times larger, each pixel a square block so
// the pixel art stays sharp; nullptr when it cannot be read. The caller frees it.
SDL_Surface* loadScaledPicture(const std::string& path, int factor);

// Where the icon's picture lies in the assets.
inline constexpr const char* kIconPicture = "sprites/spr_icon.png";

} // namespace md
