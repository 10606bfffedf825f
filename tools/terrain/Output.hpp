#pragma once

#include "common/Image.hpp"

#include <string>
#include <vector>

namespace terrain {

using tools::Image;

// One file the tool makes: a picture and its manifest entry.
struct Product {
    std::string name; // sprite name, also the file's stem
    Image image;
    bool solid = false; // a collision mask, read from the picture's alpha
};

// The manifest the game's sprite bank reads, always written the same way.
std::string manifest(const std::vector<Product>& products);

// Writes every product and the manifest into dir.
bool writeAll(const std::vector<Product>& products, const std::string& dir,
              std::vector<std::string>& errors);

// Compares the committed files in dir with the products, picture by picture
// (decoded, so another PNG encoder gives no false alarm); differences go to errors.
bool matches(const std::vector<Product>& products, const std::string& dir,
             std::vector<std::string>& errors);

} // namespace terrain
