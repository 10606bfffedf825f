#pragma once

#include "common/Image.hpp"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace md::font {

// One glyph as rows of ink, the full line tall: row 0 is the top of the line.
struct Glyph {
    int width = 0;
    std::vector<std::vector<bool>> rows; // ascent + descent rows
};

struct Face {
    std::string name;
    int size = 0;    // the face's nominal pixel size (a fnt_ size maps onto it)
    int ascent = 0;  // rows above the baseline, room for accents included
    int descent = 0; // rows below it
    int gap = 1;     // blank columns after every glyph
    std::map<char32_t, Glyph> glyphs;
    int lineHeight() const { return ascent + descent; }
};

// Reads the .font sources of a folder into their faces; a face derived from
// another ("derive regular embolden") is built after it. Errors name file and
// line; a face with errors is left out.
struct Faces {
    std::vector<Face> faces;
    std::vector<std::string> errors;
};
Faces readFaces(const std::string& dir);

// The atlas: one row of glyph cells, a blank column between them; ink is white.
struct Atlas {
    tools::Image picture;
    std::string metrics; // JSON: the face's metrics and every glyph's cell
};
Atlas buildAtlas(const Face& f);

} // namespace md::font
