// The SDL engine's scripted run (tests/platform/AudioScript.hpp) mixed through
// SDL's disk driver, so that the Windows build, under wine, is heard against
// the Linux one:
//
//   moondash_mix_render render FOLDER     FOLDER/sdl.raw and FOLDER/sdl.rate
//   moondash_mix_render compare A B       exit 1 unless B's render sounds as A's
#include "AudioScript.hpp"

#include <SDL.h>
#include <cstdio>
#include <string>

// Our own main, as the game's: SDL's Windows flags rename it for SDL2main.
#undef main

namespace {

int compareRenders(const std::string& a, const std::string& b) {
    const auto reference = md::test::readSdlRender(a), other = md::test::readSdlRender(b);
    if (!reference || !other || reference->frames() == 0 || other->frames() == 0) {
        std::fprintf(stderr, "cannot read both renders\n");
        return 2;
    }
    bool alike = true;
    for (const md::test::Stretch& s : md::test::compareScriptRenders(*reference, *other)) {
        // The same mixer on the same sounds: only rounding may differ.
        const bool ok = s.frames > 0 && s.relRms < 1e-3 && s.worst < 1e-3;
        std::printf("%-28s %6zu frames: worst %.2g, relative RMS %.2g, lag %ld%s\n", s.what.c_str(),
                    s.frames, s.worst, s.relRms, s.lag, ok ? "" : "  <- differs");
        alike = alike && ok;
    }
    return alike ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc >= 3 ? argv[1] : "";
    if (mode == "render" && argc == 3) {
        const int status = md::test::renderScriptSdl(argv[2]);
        SDL_Quit();
        return status;
    }
    if (mode == "compare" && argc == 4)
        return compareRenders(argv[2], argv[3]);
    std::fprintf(stderr, "usage: moondash_mix_render render FOLDER | compare A B\n");
    return 2;
}
