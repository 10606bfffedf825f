// particle_art SOURCE DIR          draws the shapes of SOURCE and their manifest into DIR
// particle_art --check SOURCE DIR  fails when DIR holds anything else than a fresh drawing

#include "Shapes.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using md::ParticleShape;

std::string fileOf(ParticleShape s) {
    // "spr_pt_sphere" is drawn from "sphere.png".
    return std::string(md::shapeSprite(s).substr(7)) + ".png";
}

md::art::ShapeSource source;

md::art::AlphaImage shapeImage(ParticleShape s) {
    return md::art::drawShape(source, s);
}

std::string manifest() {
    std::ostringstream out;
    out << "{\n  \"sprites\": [\n";
    for (int i = 0; i < md::kParticleShapes; ++i) {
        const auto s = static_cast<ParticleShape>(i);
        const md::art::AlphaImage img = shapeImage(s);
        out << "    { \"name\": \"" << md::shapeSprite(s) << "\", \"file\": \"" << fileOf(s)
            << "\", \"width\": " << img.width << ", \"height\": " << img.height << ", \"origin\": ["
            << img.width / 2 << ", " << img.height / 2 << "], \"mask\": \"box\" }"
            << (i + 1 < md::kParticleShapes ? "," : "") << "\n";
    }
    out << "  ]\n}\n";
    return out.str();
}

// White everywhere, the shape in the alpha.
std::vector<uint8_t> rgba(const md::art::AlphaImage& img) {
    std::vector<uint8_t> px(img.alpha.size() * 4, 255);
    for (size_t i = 0; i < img.alpha.size(); ++i)
        px[i * 4 + 3] = img.alpha[i];
    return px;
}

bool save(const fs::path& path, const md::art::AlphaImage& img) {
    std::vector<uint8_t> px = rgba(img);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), img.width, img.height, 32,
                                                        img.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s)
        return false;
    const bool ok = IMG_SavePNG(s, path.string().c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

// PNG encoders differ between library versions, so the check compares pixels.
bool samePixels(const fs::path& path, const md::art::AlphaImage& img) {
    SDL_Surface* raw = IMG_Load(path.string().c_str());
    if (!raw)
        return false;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s)
        return false;
    bool same = s->w == img.width && s->h == img.height;
    const std::vector<uint8_t> want = rgba(img);
    for (int y = 0; same && y < s->h; ++y)
        same = std::memcmp(static_cast<uint8_t*>(s->pixels) + y * s->pitch,
                           want.data() + size_t(y) * img.width * 4, size_t(img.width) * 4) == 0;
    SDL_FreeSurface(s);
    return same;
}

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

int draw(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    for (int i = 0; i < md::kParticleShapes; ++i) {
        const auto s = static_cast<ParticleShape>(i);
        if (!save(dir / fileOf(s), shapeImage(s))) {
            std::fprintf(stderr, "particle_art: cannot write %s: %s\n",
                         (dir / fileOf(s)).string().c_str(), IMG_GetError());
            return 1;
        }
    }
    std::ofstream(dir / "sprites.json", std::ios::binary) << manifest();
    return 0;
}

int check(const fs::path& dir) {
    int stale = 0;
    for (int i = 0; i < md::kParticleShapes; ++i) {
        const auto s = static_cast<ParticleShape>(i);
        if (!samePixels(dir / fileOf(s), shapeImage(s))) {
            std::fprintf(stderr, "particle_art: %s differs from a fresh drawing\n",
                         fileOf(s).c_str());
            ++stale;
        }
    }
    if (readText(dir / "sprites.json") != manifest()) {
        std::fprintf(stderr, "particle_art: sprites.json differs from a fresh one\n");
        ++stale;
    }
    if (stale)
        std::fprintf(stderr,
                     "particle_art: redraw with `cmake --build BUILD --target particles`\n");
    return stale ? 1 : 0;
}

bool load(const fs::path& path) {
    if (!fs::is_regular_file(path)) {
        std::fprintf(stderr, "particle_art: cannot read %s\n", path.string().c_str());
        return false;
    }
    source = md::art::readShapes(readText(path));
    for (const std::string& e : source.errors)
        std::fprintf(stderr, "%s: %s\n", path.string().c_str(), e.c_str());
    return source.errors.empty();
}

} // namespace

int main(int argc, char** argv) {
    const bool checking = argc == 4 && std::strcmp(argv[1], "--check") == 0;
    if (!checking && argc != 3) {
        std::fprintf(stderr, "usage: particle_art SOURCE DIR | particle_art --check SOURCE DIR\n");
        return 2;
    }
    if (!load(argv[checking ? 2 : 1]))
        return 1;
    return checking ? check(argv[3]) : draw(argv[2]);
}
