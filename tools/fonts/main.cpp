// font_build SRC OUT          builds every face of SRC/*.font into OUT: FACE.png and FACE.json
// font_build --check SRC OUT  fails when OUT holds anything else than a fresh build

#include "FontSource.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using md::font::Atlas;

std::vector<uint8_t> rgba(const Atlas& a) {
    std::vector<uint8_t> px(a.alpha.size() * 4, 255);
    for (size_t i = 0; i < a.alpha.size(); ++i)
        px[i * 4 + 3] = a.alpha[i];
    return px;
}

bool save(const fs::path& path, const Atlas& a) {
    std::vector<uint8_t> px = rgba(a);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), a.width, a.height, 32,
                                                        a.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s)
        return false;
    const bool ok = IMG_SavePNG(s, path.string().c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

// PNG encoders differ between library versions, so the check compares pixels.
bool samePixels(const fs::path& path, const Atlas& a) {
    SDL_Surface* raw = IMG_Load(path.string().c_str());
    if (!raw)
        return false;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s)
        return false;
    bool same = s->w == a.width && s->h == a.height;
    const std::vector<uint8_t> want = rgba(a);
    for (int y = 0; same && y < s->h; ++y)
        same = std::memcmp(static_cast<uint8_t*>(s->pixels) + y * s->pitch,
                           want.data() + size_t(y) * a.width * 4, size_t(a.width) * 4) == 0;
    SDL_FreeSurface(s);
    return same;
}

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

} // namespace

int main(int argc, char** argv) {
    const bool checking = argc == 4 && std::strcmp(argv[1], "--check") == 0;
    if (!checking && argc != 3) {
        std::fprintf(stderr, "usage: font_build SRC OUT | font_build --check SRC OUT\n");
        return 2;
    }
    const md::font::Faces faces = md::font::readFaces(argv[checking ? 2 : 1]);
    for (const std::string& e : faces.errors)
        std::fprintf(stderr, "font_build: %s\n", e.c_str());
    if (!faces.errors.empty())
        return 1;
    const fs::path out = argv[checking ? 3 : 2];
    int stale = 0;
    for (const md::font::Face& f : faces.faces) {
        const Atlas a = md::font::buildAtlas(f);
        const fs::path png = out / (f.name + ".png"), json = out / (f.name + ".json");
        if (checking) {
            if (!samePixels(png, a) || readText(json) != a.metrics) {
                std::fprintf(stderr, "font_build: %s differs from a fresh build\n", f.name.c_str());
                ++stale;
            }
            continue;
        }
        std::error_code ec;
        fs::create_directories(out, ec);
        if (!save(png, a)) {
            std::fprintf(stderr, "font_build: cannot write %s\n", png.string().c_str());
            return 1;
        }
        std::ofstream(json, std::ios::binary) << a.metrics;
    }
    if (stale)
        std::fprintf(stderr, "font_build: rebuild with `cmake --build BUILD --target fonts`\n");
    return stale ? 1 : 0;
}
