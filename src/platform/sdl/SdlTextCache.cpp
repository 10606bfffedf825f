/*
 * Keeps wrapped layouts and rendered line textures in two maps, so text that stays on screen is
 * measured and rasterised once. A lookup stamps its entry with the current frame; endFrame()
 * sweeps out entries whose stamp has grown old, then advances the counter. Returned references
 * hold until a sweep erases their entry, so use them before endFrame().
 */
#include "platform/sdl/SdlTextCache.hpp"

#include <SDL_ttf.h>

namespace md {

SdlTextCache::~SdlTextCache() {
    for (auto& [_, l] : lines_)
        if (l.value.texture)
            SDL_DestroyTexture(l.value.texture);
}

const SdlTextCache::Layout& SdlTextCache::layout(std::string_view font, std::string_view text,
                                                 double wrap) {
    auto it = layouts_.find(LayoutProbe{font, text, wrap});
    if (it == layouts_.end()) {
        Layout l{fonts_.lines(font, text, wrap), fonts_.lineHeight(font)};
        it = layouts_
                 .emplace(LayoutKey{std::string(font), std::string(text), wrap},
                          Aged<Layout>{std::move(l)})
                 .first;
    }
    it->second.used = frame_;
    return it->second.value;
}

const SdlTextCache::Line& SdlTextCache::line(TTF_Font* font, std::string_view text) {
    auto it = lines_.find(LineProbe{font, text});
    if (it == lines_.end()) {
        Line l;
        const std::string s(text);
        if (!s.empty())
            if (SDL_Surface* surf = TTF_RenderUTF8_Blended(font, s.c_str(), {255, 255, 255, 255})) {
                l.texture = SDL_CreateTextureFromSurface(r_, surf);
                l.w = surf->w, l.h = surf->h;
                SDL_FreeSurface(surf);
                ++rasterised_;
            }
        if (l.texture) {
            SDL_SetTextureBlendMode(l.texture, SDL_BLENDMODE_BLEND);
            // Rasterised at its size on screen; smooth sampling only matters once turned.
            SDL_SetTextureScaleMode(l.texture, SDL_ScaleModeLinear);
        }
        // An empty or failed line is stored too, with a null texture, so it is not rasterised
        // again on every draw.
        it = lines_.emplace(LineKey{font, s}, Aged<Line>{l}).first;
    }
    it->second.used = frame_;
    return it->second.value;
}

template <class M> void SdlTextCache::age(M& map, bool overfull) {
    for (auto it = map.begin(); it != map.end();) {
        // Last used at frame 100, an entry turns stale at 281 and goes in the sweep at 300. An
        // overfull cache keeps just what this frame used.
        const bool stale =
            overfull ? it->second.used < frame_ : it->second.used + kKeepFrames < frame_;
        if (!stale) {
            ++it;
            continue;
        }
        // Lines own their texture, so it is destroyed before the entry that points to it.
        if constexpr (std::is_same_v<decltype(it->second.value), Line>)
            if (it->second.value.texture)
                SDL_DestroyTexture(it->second.value.texture);
        it = map.erase(it);
    }
}

void SdlTextCache::endFrame() {
    const bool overfull = lines_.size() > kMaxLines;
    if (overfull || frame_ % 60 == 0) {
        age(lines_, overfull);
        age(layouts_, overfull);
    }
    ++frame_;
}

} // namespace md
