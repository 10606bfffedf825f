// particle_art --src SOURCE --out DIR   draws the shapes of SOURCE and their manifest into DIR
// ... --check DIR                       then fails when DIR holds anything else than that drawing

#include "Shapes.hpp"
#include "common/CommandLine.hpp"
#include "common/Error.hpp"
#include "common/Files.hpp"
#include "common/Image.hpp"
#include "common/Manifest.hpp"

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
    std::vector<tools::Json> sprites;
    for (int i = 0; i < md::kParticleShapes; ++i) {
        const auto s = static_cast<ParticleShape>(i);
        const md::art::AlphaImage img = shapeImage(s);
        sprites.push_back({{"name", std::string(md::shapeSprite(s))},
                           {"file", fileOf(s)},
                           {"width", img.width},
                           {"height", img.height},
                           {"origin", {img.width / 2, img.height / 2}},
                           {"mask", "box"}});
    }
    return tools::manifestText(sprites);
}

// White everywhere, the shape in the alpha.
std::vector<uint8_t> rgba(const md::art::AlphaImage& img) {
    std::vector<uint8_t> px(img.alpha.size() * 4, 255);
    for (size_t i = 0; i < img.alpha.size(); ++i)
        px[i * 4 + 3] = img.alpha[i];
    return px;
}

std::string save(const fs::path& path, const md::art::AlphaImage& img) {
    return tools::savePng(rgba(img).data(), img.width, img.height, path.string());
}

// PNG encoders differ between library versions, so the check compares pixels.
bool samePixels(const fs::path& path, const md::art::AlphaImage& img) {
    tools::Image read;
    if (!tools::loadPng(path.string(), read).empty() || read.w != img.width || read.h != img.height)
        return false;
    const std::vector<uint8_t> want = rgba(img);
    return std::memcmp(read.px.data(), want.data(), want.size()) == 0;
}

std::string readText(const fs::path& path) {
    return tools::readText(path.string());
}

int draw(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    for (int i = 0; i < md::kParticleShapes; ++i) {
        const auto s = static_cast<ParticleShape>(i);
        if (const std::string err = save(dir / fileOf(s), shapeImage(s)); !err.empty()) {
            std::fprintf(stderr, "particle_art: %s\n", err.c_str());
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
    tools::CommandLine c;
    try {
        c = tools::CommandLine::parse(argc, argv);
    } catch (const tools::Error& e) {
        std::fprintf(stderr,
                     "particle_art: %s\nusage: particle_art --src SOURCE --out DIR "
                     "[--check DIR]\n",
                     e.what());
        return 2;
    }
    if (!load(c.src))
        return 1;
    if (const int rc = draw(c.out); rc != 0 || c.check.empty())
        return rc;
    return check(c.check);
}
