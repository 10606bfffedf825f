#pragma once

#include "Source.hpp"
#include "common/Image.hpp"
#include "common/Palette.hpp"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tools::art {

// A finished sprite: its frames and what the manifest says about it.
struct Built {
    std::string name;
    int w = 0, h = 0;   // the picture's frame
    int fw = 0, fh = 0; // the frame the game measures
    double density = 1;
    int margin = 0;
    int ox = 0, oy = 0;
    std::string mask = "alpha";
    Image maskImage; // set when the collision shape is its own file, at `mask`
    bool hasFile = true;
    bool exported = true;
    std::vector<Image> frames;
};

// Builds sprites on demand, so a recipe can ask for another sprite's frames.
class Library {
public:
    Library(const SourceSet& src, const Palette& pal);

    const Built& need(const std::string& name, const std::string& where);
    std::vector<const Built*> buildAll();

    const Palette& palette() const { return pal_; }
    const SourceSet& sources() const { return src_; }
    // A palette colour by name; "clear" is the transparent pixel.
    Rgba colour(const SpriteSource& s, const std::string& name, int line = 0) const {
        return name == "clear" ? kClear : pal_.get(name, s.where(line));
    }

private:
    const Built& build(const SpriteSource& s);
    void shapeMask(const SpriteSource& s, Built& b);

    const SourceSet& src_;
    const Palette& pal_;
    std::map<std::string, Built> built_;
    std::set<std::string> building_;
};

using Recipe = std::function<std::vector<Image>(const SpriteSource&, Library&)>;
const std::map<std::string, Recipe>& recipes();

// A copy with every clear pixel that touches the shape (4-neighbours) set to c.
Image ringed(const Image& img, Rgba c);

// rimmed with its rim turned to ink where it meets the grass line under the
// frame's bottom row; before is the picture the rim was put round.
Image grounded(const Image& rimmed, const Image& before, Rgba rim, Rgba ink);

// Paints the rows of a sprite block through its legend.
std::vector<Image> paintFrames(const SpriteSource& s, Library& lib);

} // namespace tools::art
