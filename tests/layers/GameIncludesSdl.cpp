// Built only by the Layers.GameCannotIncludeSdl test, which passes when this
// file fails to compile: above the platform layer SDL's headers are out of reach.
#include <SDL.h>

int layerProbe() {
    return SDL_GetTicks() > 0;
}
