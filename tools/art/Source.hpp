#pragma once

#include <map>
#include <string>
#include <vector>

namespace tools::art {

// One painted frame: rows of legend characters, or a copy of an earlier frame
// (shifted, or with new rows painted over it).
struct PaintedFrame {
    enum class Kind { Rows, Copy, Over } kind = Kind::Rows;
    std::vector<std::string> rows;
    int base = 0;
    int dx = 0, dy = 0;
    int line = 0;
};

// A recipe parameter line: the key and the words after it.
struct Param {
    std::string key;
    std::vector<std::string> words;
    int line = 0;
};

// One sprite block of a .art file, before it is painted.
struct SpriteSource {
    std::string name;
    std::string file; // source file, for messages
    int line = 0;
    int w = 0, h = 0; // the picture's frame
    // Picture pixels a frame pixel, and picture past the frame on each side (in
    // frame pixels): the game measures, anchors and collides the frame.
    double density = 1;
    int margin = 0;
    int frames = 0; // recipes say how many; painted sprites count their frames
    std::string origin = "top-left";
    std::string mask = "alpha";
    std::string maskShape; // mask "shape": the block whose frames make the collision shape
    bool hasFile = true;   // false: a bare collision shape
    bool exported = true;  // false: a building block for other sprites only
    std::string recipe;    // empty: painted from rows
    std::map<char, std::string> legend;
    std::vector<PaintedFrame> painted;
    std::vector<Param> params;

    std::string where(int atLine = 0) const;
    int frameW() const;
    int frameH() const;
    const Param* param(const std::string& key) const;
    std::vector<const Param*> all(const std::string& key) const;
    double num(const std::string& key, double def) const;
    std::string str(const std::string& key, const std::string& def) const;
    std::vector<std::string> words(const std::string& key) const;
};

// Glyphs of the pixel font: 'x' set, '.' clear, any width, one height.
struct Glyph {
    std::vector<std::string> rows;
    int width() const { return rows.empty() ? 0 : int(rows[0].size()); }
};

struct SourceSet {
    std::map<char, std::string> legend; // the shared legend
    std::vector<SpriteSource> sprites;
    std::map<std::string, Glyph> glyphs;
};

// Parses one .art file into the set; the file's own legend lines apply to its sprites.
void parseArtFile(const std::string& path, SourceSet& set);
// Reads the shared legend (char and palette name per line).
void parseLegend(const std::string& path, std::map<char, std::string>& legend);

// Parses the origin words ("5 20", "bottom-centre", ...) within the frame.
void resolveOrigin(const SpriteSource& s, int& ox, int& oy);

} // namespace tools::art
