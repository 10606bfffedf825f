/*
 * Writes the products as PNG files with a sprites.json beside them, or checks that a directory
 * already holds the same. Both writeAll and matches build the JSON through manifest, so the text
 * written and the text compared have one source.
 */
#include "Output.hpp"

#include "common/Files.hpp"
#include "common/Manifest.hpp"

#include <filesystem>
#include <fstream>
#include <set>

namespace terrain {

namespace fs = std::filesystem;

std::string manifest(const std::vector<Product>& products) {
    std::vector<tools::Json> sprites;
    for (const Product& p : products)
        sprites.push_back({{"name", p.name},
                           {"file", p.name + ".png"},
                           {"frames", 1},
                           {"width", p.image.w},
                           {"height", p.image.h},
                           {"origin", {0, 0}},
                           {"mask", p.solid ? "alpha" : "box"}});
    return tools::manifestText(sprites);
}

bool writeAll(const std::vector<Product>& products, const std::string& dir,
              std::vector<std::string>& errors) {
    // The caller's errors may already hold entries, so success means that none were added here,
    // not that the list is empty.
    const size_t before = errors.size();
    std::error_code ec;
    // With ec passed, a failure here does not throw; a directory that is still missing shows up
    // when sprites.json cannot be opened.
    fs::create_directories(dir, ec);
    for (const Product& p : products)
        if (const std::string err =
                tools::savePng(p.image, (fs::path(dir) / (p.name + ".png")).string());
            !err.empty())
            errors.push_back(err);
    // Binary keeps line ends as manifest made them on every platform.
    std::ofstream json(fs::path(dir) / "sprites.json", std::ios::binary);
    json << manifest(products);
    if (!json)
        errors.push_back("cannot write sprites.json in " + dir);
    return errors.size() == before;
}

bool matches(const std::vector<Product>& products, const std::string& dir,
             std::vector<std::string>& errors) {
    const size_t before = errors.size();
    std::set<std::string> made;
    for (const Product& p : products) {
        made.insert(p.name + ".png");
        if (std::string why =
                tools::checkPng((fs::path(dir) / (p.name + ".png")).string(), p.image);
            !why.empty())
            errors.push_back(why);
    }
    // Compared as text, so a change in spacing alone counts as a difference.
    if (tools::readText(fs::path(dir) / "sprites.json") != manifest(products))
        errors.push_back("sprites.json differs from what the sources give");
    // Catches pictures left behind when a product is renamed or removed, which the loop over
    // products cannot see.
    for (const std::string& stray : tools::strayFiles(dir, ".png", made))
        errors.push_back(stray + " comes from no source");
    return errors.size() == before;
}

} // namespace terrain
