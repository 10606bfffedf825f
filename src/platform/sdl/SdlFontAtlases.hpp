#pragma once

#include "platform/gfx/Fonts.hpp"

#include <SDL.h>
#include <map>
#include <string>

namespace md {

// One texture per pixel face: its glyph atlas, loaded the first time the face
// draws. A face whose atlas is missing draws nothing.
class SdlFontAtlases {
public:
    explicit SdlFontAtlases(SDL_Renderer* r) : r_(r) {}
    ~SdlFontAtlases();
    SdlFontAtlases(const SdlFontAtlases&) = delete;
    SdlFontAtlases& operator=(const SdlFontAtlases&) = delete;

    struct Atlas {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
    };
    const Atlas& get(const PixelFace& face);

private:
    SDL_Renderer* r_;
    std::map<std::string, Atlas, std::less<>> atlases_;
};

} // namespace md
