#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace md {

struct TextSize {
    double width = 0, height = 0;
};

// The text's characters: UTF-8 read into code points; a broken byte is U+FFFD.
std::u32string codePoints(std::string_view utf8);

// A pixel face built by the font tool: one atlas row of glyph cells, each the
// full line tall, and their metrics.
struct PixelFace {
    struct Glyph {
        int x = 0, width = 0; // the cell in the atlas
    };
    std::string name, image; // image: the atlas's path
    int size = 0;            // nominal pixel size: a font of this size is one pixel a unit
    int ascent = 0, descent = 0, gap = 1;
    std::unordered_map<char32_t, Glyph> glyphs;
    std::string fault; // why the face cannot be used, naming its file; "" when it can
    int lineHeight() const { return ascent + descent; }
    // A character the face lacks draws as "?".
    const Glyph& glyph(char32_t c) const;
    // Pixels from the first glyph's left edge to the last one's right edge.
    int width(std::u32string_view text) const;
};

// Why a face's atlas picture cannot serve it (unreadable, or too small for its
// glyph cells), naming the file; "" when it can.
std::string atlasProblem(const PixelFace& face);

// The game's named fonts: a pixel face and a size in world pixels. A font of
// size s on a face of size n has pixels of s / n world units; it is measured at
// that size, the same headless and windowed, and drawn at a whole number of
// output pixels a font pixel.
class Fonts {
public:
    void define(std::string name, std::string face, double size);
    bool has(std::string_view name) const;
    // The name as the fonts keep it, for as long as they live; unknown names too.
    std::string_view name(std::string_view name);
    double size(std::string_view name) const;
    // The face behind a font, read on first use; a missing face has no glyphs.
    const PixelFace& face(std::string_view name);
    // World units of one font pixel.
    double pixel(std::string_view name);

    // Height of one line of the font, world pixels.
    double lineHeight(std::string_view font);
    // Width of one line of text (no wrapping, no "#"), world pixels.
    double lineWidth(std::string_view font, std::string_view text);
    // The lines a text breaks into: "#" starts a new line (a backslash before it
    // keeps it a plain "#"), and lines wider than wrapWidth (when positive) break
    // at spaces.
    std::vector<std::string> lines(std::string_view font, std::string_view text, double wrapWidth);
    // Size of a text block; lineSep <= 0 means the font's own line height.
    TextSize measure(std::string_view font, std::string_view text, double lineSep = -1,
                     double wrapWidth = -1);

    // Every defined font's face read, with its atlas: what is wrong with them,
    // each naming its file. A game on a broken face would draw no text at all.
    std::vector<std::string> problems();

    // Where the faces are: the data folder's fonts.
    static std::string fontDir();

private:
    struct Def {
        std::string face;
        double size = 12;
    };
    std::map<std::string, Def, std::less<>> defs_;
    std::set<std::string, std::less<>> unknown_;
    std::map<std::string, PixelFace, std::less<>> faces_;
    const Def& def(std::string_view name) const;
};

// A text from outside (a path, a server's words) as it is to be drawn: its
// "#"s stay "#"s instead of breaking the line.
std::string literalText(std::string_view text);

} // namespace md
