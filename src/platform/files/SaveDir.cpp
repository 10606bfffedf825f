/*
 * Asks SDL for the per-user folder and frees the string it returns.
 */
#include "platform/files/SaveDir.hpp"

#include <SDL.h>

namespace md {

std::string defaultSaveDir() {
    std::string dir = ".";
    if (char* p = SDL_GetPrefPath("", "Moondash")) {
        dir = p;
        SDL_free(p);
    }
    return dir;
}

} // namespace md
