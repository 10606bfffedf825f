// particle_art --src SOURCE --out DIR   draws the shapes of SOURCE and their manifest into DIR
// ... --check DIR                       then fails when DIR holds anything else than that drawing

#include "Shapes.hpp"
#include "common/CommandLine.hpp"
#include "common/Files.hpp"
#include "common/Image.hpp"
#include "common/Manifest.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using md::ParticleShape;

constexpr const char* kUsage =
    "usage: particle_art --src SOURCE --out DIR [--check DIR]\n"
    "  draws the particle shapes of SOURCE (shapes.art) and their sprites.json into DIR\n"
    "  --check DIR  then fails when the committed files in DIR differ from that drawing\n";

std::string fileOf(ParticleShape s) {
    // "spr_pt_sphere" is drawn from "sphere.png".
    return std::string(md::shapeSprite(s).substr(7)) + ".png";
}

// Filled by load and read through shapeImage, so load must succeed before draw, check or manifest
// is called.
md::art::ShapeSource source;

// Draws afresh on each call. Writing, checking and the manifest all come through here, so they
// work from the same pixels.
tools::Image shapeImage(ParticleShape s) {
    return md::art::drawShape(source, s);
}

std::string manifest() {
    std::vector<tools::Json> sprites;
    for (int i = 0; i < md::kParticleShapes; ++i) {
        const auto s = static_cast<ParticleShape>(i);
        const tools::Image img = shapeImage(s);
        // The size is measured on the drawn picture, so the manifest follows a change of scale by
        // itself. A picture of 64 by 64 gets its origin at 32, 32; the single pixel gets 0, 0,
        // because the halves are rounded down.
        sprites.push_back({{"name", std::string(md::shapeSprite(s))},
                           {"file", fileOf(s)},
                           {"width", img.w},
                           {"height", img.h},
                           {"origin", {img.w / 2, img.h / 2}},
                           {"mask", "box"}});
    }
    return tools::manifestText(sprites);
}

int draw(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    for (int i = 0; i < md::kParticleShapes; ++i) {
        const auto s = static_cast<ParticleShape>(i);
        // Ends at the first picture that cannot be saved, before the manifest is written; pictures
        // saved until then stay.
        if (const std::string err = tools::savePng(shapeImage(s), (dir / fileOf(s)).string());
            !err.empty()) {
            std::fprintf(stderr, "particle_art: %s\n", err.c_str());
            return 1;
        }
    }
    // Binary mode keeps the line ends as manifest() made them, which the comparison in check
    // counts on.
    std::ofstream(dir / "sprites.json", std::ios::binary) << manifest();
    return 0;
}

// Goes through the whole set even after a difference, so one run names each stale file. It writes
// nothing.
int check(const fs::path& dir) {
    int stale = 0;
    for (int i = 0; i < md::kParticleShapes; ++i) {
        const auto s = static_cast<ParticleShape>(i);
        if (const std::string why = tools::checkPng((dir / fileOf(s)).string(), shapeImage(s));
            !why.empty()) {
            std::fprintf(stderr, "particle_art: %s\n", why.c_str());
            ++stale;
        }
    }
    if (tools::readText(dir / "sprites.json") != manifest()) {
        std::fprintf(stderr, "particle_art: sprites.json differs from a fresh one\n");
        ++stale;
    }
    if (stale)
        std::fprintf(stderr,
                     "particle_art: redraw with `cmake --build BUILD --target particles`\n");
    return stale ? 1 : 0;
}

bool load(const fs::path& path) {
    // Tested before reading, so a wrong path gets this one message instead of a list of missing
    // shapes.
    if (!fs::is_regular_file(path)) {
        std::fprintf(stderr, "particle_art: cannot read %s\n", path.string().c_str());
        return false;
    }
    source = md::art::readShapes(tools::readText(path));
    for (const std::string& e : source.errors)
        std::fprintf(stderr, "%s: %s\n", path.string().c_str(), e.c_str());
    // One error is enough to refuse the source, and main then stops with the output folder
    // untouched.
    return source.errors.empty();
}

} // namespace

int main(int argc, char** argv) {
    const tools::CommandLine c = tools::parseOrExit(argc, argv, "particle_art", kUsage);
    if (!load(c.src))
        return 1;
    // The drawing is done whether or not a check is asked for. When it fails, or no folder to
    // check is given, its own status ends the program; otherwise the result of the check decides.
    if (const int rc = draw(c.out); rc != 0 || c.check.empty())
        return rc;
    return check(c.check);
}
