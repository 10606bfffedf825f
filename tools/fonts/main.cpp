// font_build SRC OUT          builds every face of SRC/*.font into OUT: FACE.png and FACE.json
// font_build --check SRC OUT  fails when OUT holds anything else than a fresh build

#include "FontSource.hpp"
#include "common/Files.hpp"
#include "common/Image.hpp"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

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
    return tools::savePng(rgba(a).data(), a.width, a.height, path.string()).empty();
}

// PNG encoders differ between library versions, so the check compares pixels.
bool samePixels(const fs::path& path, const Atlas& a) {
    tools::Image read;
    if (!tools::loadPng(path.string(), read).empty() || read.w != a.width || read.h != a.height)
        return false;
    const std::vector<uint8_t> want = rgba(a);
    return std::memcmp(read.px.data(), want.data(), want.size()) == 0;
}

std::string readText(const fs::path& path) {
    return tools::readText(path.string());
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
