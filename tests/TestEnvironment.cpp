// Every test runs without a screen or a sound card: SDL's dummy video and audio
// drivers and OpenAL's null device, asked for before any test opens them. A
// caller who set one of these keeps it.
#include <cstdlib>

namespace {

const bool kHeadlessDrivers = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    return true;
}();

} // namespace
