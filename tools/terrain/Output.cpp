#include "Output.hpp"

#include "common/Files.hpp"
#include "common/Image.hpp"
#include "common/Manifest.hpp"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace terrain {

namespace fs = std::filesystem;

namespace {
std::string pngError(const Image& img, const std::string& path) {
    // Colour is four bytes in R, G, B, A order, which is what RGBA32 means.
    static_assert(sizeof(Colour) == 4);
    return tools::savePng(reinterpret_cast<const uint8_t*>(img.px.data()), img.width, img.height,
                          path);
}
} // namespace

bool writePng(const Image& img, const std::string& path) {
    return pngError(img, path).empty();
}

std::optional<Image> readPng(const std::string& path) {
    tools::Image read;
    if (!tools::loadPng(path, read).empty())
        return std::nullopt;
    Image img(read.w, read.h);
    for (size_t i = 0; i < img.px.size(); ++i)
        img.px[i] = {read.px[i].r, read.px[i].g, read.px[i].b, read.px[i].a};
    return img;
}

std::string manifest(const std::vector<Product>& products) {
    std::vector<tools::Json> sprites;
    for (const Product& p : products)
        sprites.push_back({{"name", p.name},
                           {"file", p.name + ".png"},
                           {"frames", 1},
                           {"width", p.image.width},
                           {"height", p.image.height},
                           {"origin", {0, 0}},
                           {"mask", p.solid ? "alpha" : "box"}});
    return tools::manifestText(sprites);
}

bool writeAll(const std::vector<Product>& products, const std::string& dir,
              std::vector<std::string>& errors) {
    const size_t before = errors.size();
    for (const Product& p : products)
        if (const std::string err = pngError(p.image, (fs::path(dir) / (p.name + ".png")).string());
            !err.empty())
            errors.push_back(err);
    std::ofstream json(fs::path(dir) / "sprites.json", std::ios::binary);
    json << manifest(products);
    if (!json)
        errors.push_back("cannot write sprites.json in " + dir);
    return errors.size() == before;
}

namespace {
std::string slurp(const fs::path& p) {
    return tools::readText(p.string());
}
} // namespace

bool matches(const std::vector<Product>& products, const std::string& fresh,
             const std::string& committed, std::vector<std::string>& errors) {
    const size_t before = errors.size();
    std::set<std::string> expected;
    for (const Product& p : products) {
        const std::string file = p.name + ".png";
        expected.insert(file);
        const auto made = readPng((fs::path(fresh) / file).string());
        const auto kept = readPng((fs::path(committed) / file).string());
        if (!made)
            errors.push_back(file + " did not come back from " + fresh);
        else if (!kept)
            errors.push_back(file + " is missing or unreadable");
        else if (kept->width != made->width || kept->height != made->height)
            errors.push_back(file + " has another size than its source gives");
        else if (!(*kept == *made))
            errors.push_back(file + " differs from what its source gives");
    }
    if (slurp(fs::path(committed) / "sprites.json") != slurp(fs::path(fresh) / "sprites.json"))
        errors.push_back("sprites.json differs from what the sources give");
    // A picture whose source was removed would still be loaded by the game.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(committed, ec)) {
        const std::string file = e.path().filename().string();
        if (e.path().extension() == ".png" && !expected.count(file))
            errors.push_back(file + " comes from no source");
    }
    return errors.size() == before;
}

} // namespace terrain
