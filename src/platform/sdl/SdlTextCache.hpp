#pragma once

#include "platform/gfx/Fonts.hpp"

#include <SDL.h>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace md {

// Text as textures, one per line per font pixel size, kept while it is drawn.
// Static text is laid out and rasterised once; a line that changes every frame
// (a counter) costs one small texture a frame, and the old ones age out.
class SdlTextCache {
public:
    SdlTextCache(SDL_Renderer* r, Fonts& fonts) : r_(r), fonts_(fonts) {}
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    struct Layout {
        std::vector<std::string> lines;
        double lineHeight = 0; // world units
    };
    const Layout& layout(std::string_view font, std::string_view text, double wrap);

    struct Line {
        SDL_Texture* texture = nullptr; // nullptr for an empty line or a failed one
        int w = 0, h = 0;
    };
    const Line& line(TTF_Font* font, std::string_view text);

    // Drops what has not been drawn for a while.
    void endFrame();

    size_t lineCount() const { return lines_.size(); }
    // Lines rasterised since the cache was made.
    uint64_t rasterised() const { return rasterised_; }

    static constexpr uint64_t kKeepFrames = 180;
    static constexpr size_t kMaxLines = 2048;

private:
    struct LayoutKey {
        std::string font, text;
        double wrap;
    };
    struct LayoutProbe {
        std::string_view font, text;
        double wrap;
    };
    struct LineKey {
        TTF_Font* font;
        std::string text;
    };
    struct LineProbe {
        TTF_Font* font;
        std::string_view text;
    };
    struct Less {
        using is_transparent = void;
        static auto tie(const LayoutKey& k) {
            return std::make_tuple(std::string_view(k.font), std::string_view(k.text), k.wrap);
        }
        static auto tie(const LayoutProbe& k) { return std::make_tuple(k.font, k.text, k.wrap); }
        static auto tie(const LineKey& k) {
            return std::make_tuple(k.font, std::string_view(k.text));
        }
        static auto tie(const LineProbe& k) { return std::make_tuple(k.font, k.text); }
        bool operator()(const auto& a, const auto& b) const { return tie(a) < tie(b); }
    };
    template <class T> struct Aged {
        T value;
        uint64_t used = 0;
    };
    template <class M> void age(M& map, bool overfull);

    SDL_Renderer* r_;
    Fonts& fonts_;
    std::map<LayoutKey, Aged<Layout>, Less> layouts_;
    std::map<LineKey, Aged<Line>, Less> lines_;
    uint64_t frame_ = 0, rasterised_ = 0;
};

} // namespace md
