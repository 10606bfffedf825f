#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace md {

struct TextSize {
    double width = 0, height = 0;
};

// The game's named fonts: a TrueType file and a size in world pixels. Measuring
// uses the font at that size, so headless and windowed runs lay text out alike.
class Fonts {
public:
    Fonts();
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    void define(std::string name, std::string file, double size);
    bool has(std::string_view name) const;
    // The name as the fonts keep it, for as long as they live; unknown names too.
    std::string_view name(std::string_view name);
    const std::string& file(std::string_view name) const;
    double size(std::string_view name) const;

    // Height of one line of the font, world pixels.
    double lineHeight(std::string_view font);
    // Width of one line of text (no wrapping, no "#"), world pixels.
    double lineWidth(std::string_view font, std::string_view text);
    // The lines a text breaks into: "#" starts a new line, and lines wider than
    // wrapWidth (when positive) break at spaces.
    std::vector<std::string> lines(std::string_view font, std::string_view text, double wrapWidth);
    // Size of a text block; lineSep <= 0 means the font's own line height.
    TextSize measure(std::string_view font, std::string_view text, double lineSep = -1,
                     double wrapWidth = -1);

    // An open TTF font at a pixel size, cached; nullptr when the file is missing.
    TTF_Font* open(std::string_view name, int pixelSize);

    static std::string fontDir();

private:
    struct Def {
        std::string file;
        double size = 12;
    };
    std::map<std::string, Def, std::less<>> defs_;
    std::set<std::string, std::less<>> unknown_;
    std::map<std::pair<std::string, int>, TTF_Font*> open_;
    const Def& def(std::string_view name) const;
    bool ttfReady_ = false;
};

} // namespace md
