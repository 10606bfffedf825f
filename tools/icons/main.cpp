// icons_build: the desktop icons, every hicolor size, scaled by whole factors
// from the icon's pixel art.
//
//   icons_build PICTURE OUTDIR NAME   writes OUTDIR/NxN/apps/NAME.png

#include "platform/sdl/SdlIcon.hpp"

#include <SDL_image.h>
#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: icons_build PICTURE OUTDIR NAME\n");
        return 2;
    }
    const std::string picture = argv[1], outDir = argv[2], name = argv[3];
    SDL_Surface* probe = IMG_Load(picture.c_str());
    if (!probe) {
        std::fprintf(stderr, "icons_build: cannot read %s: %s\n", picture.c_str(), IMG_GetError());
        return 1;
    }
    const int base = probe->w;
    SDL_FreeSurface(probe);
    for (int size : {16, 32, 48, 64, 128, 256, 512}) {
        if (size % base != 0) {
            std::fprintf(stderr, "icons_build: %d px is no whole multiple of %d\n", size, base);
            return 1;
        }
        SDL_Surface* icon = md::loadScaledPicture(picture, size / base);
        const std::string s = std::to_string(size);
        const std::filesystem::path dir = std::filesystem::path(outDir) / (s + "x" + s) / "apps";
        std::filesystem::create_directories(dir);
        const std::string file = (dir / (name + ".png")).string();
        const bool ok = icon && IMG_SavePNG(icon, file.c_str()) == 0;
        SDL_FreeSurface(icon);
        if (!ok) {
            std::fprintf(stderr, "icons_build: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
