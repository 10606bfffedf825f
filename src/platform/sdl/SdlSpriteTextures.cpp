#include "platform/sdl/SdlSpriteTextures.hpp"

#include "platform/runtime/FreeMemory.hpp"

#include <algorithm>

namespace md {

namespace {

// Power-of-two sides keep every texel edge exact as a fraction of the texture:
// the software renderer turns an upright quad's fractions back into whole
// texels by truncation, and 8.999999 would lose a column.
constexpr int kPageW = 1024, kPageH = 256;
constexpr int kBandPixels = 16384;
// Pictures let go between two returns of the freed memory to the system.
constexpr size_t kReleasedBeforeReturn = 256 * 1024;

int powerOfTwo(int n) {
    int p = 1;
    while (p < n)
        p *= 2;
    return p;
}

} // namespace

SdlSpriteTextures::~SdlSpriteTextures() {
    for (Page& p : pages_)
        if (p.texture)
            SDL_DestroyTexture(p.texture);
}

const SdlSpriteTextures::Frame* SdlSpriteTextures::get(const Sprite& s, int frame) {
    auto it = strips_.find(&s);
    if (it == strips_.end())
        it = strips_.emplace(&s, make(s)).first;
    const std::vector<Frame>& frames = it->second;
    if (frames.empty())
        return nullptr;
    const int n = static_cast<int>(frames.size());
    const Frame& f = frames[size_t(((frame % n) + n) % n)];
    return f.texture ? &f : nullptr;
}

bool SdlSpriteTextures::room(int w, int h, Frame& f, int& x, int& y) {
    auto placeIn = [&](Page& p) {
        const auto spot = p.packer.place(w, h);
        if (spot) {
            f.texture = p.texture;
            x = spot->x, y = spot->y;
        }
        return spot.has_value();
    };
    for (Page& p : pages_)
        if (placeIn(p))
            return true;
    const int pw = std::max(kPageW, powerOfTwo(w)), ph = std::max(kPageH, powerOfTwo(h));
    SDL_Texture* t =
        SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, pw, ph);
    if (!t)
        return false;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // Pixel art stays crisp at any window size.
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    pages_.push_back({t, AtlasPacker(pw, ph)});
    return placeIn(pages_.back());
}

std::vector<SdlSpriteTextures::Frame> SdlSpriteTextures::make(const Sprite& s) {
    if (s.width <= 0 || s.height <= 0 || s.boxes.size() != size_t(s.frames) || !s.holdsPicture())
        return {};
    std::vector<Frame> frames(s.boxes.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        const FrameBox& b = s.boxes[i];
        frames[i].x0 = b.x0, frames[i].y0 = b.y0, frames[i].x1 = b.x1, frames[i].y1 = b.y1;
    }

    bool all = true;
    std::vector<uint32_t> block;
    for (size_t i = 0; i < frames.size(); ++i) {
        Frame& f = frames[i];
        if (f.x1 <= f.x0)
            continue;                                         // nothing to see
        const int bw = f.x1 - f.x0 + 2, bh = f.y1 - f.y0 + 2; // with the border
        int bx = 0, by = 0;
        if (!room(bw, bh, f, bx, by)) {
            all = false;
            continue;
        }
        // Up a band of rows at a time: a whole strip's RGBA copy, made and
        // dropped on every first draw, would leave the heap full of holes.
        const int band = std::clamp(kBandPixels / bw, 1, bh);
        block.resize(size_t(band) * size_t(bw));
        for (int r = 0; r < bh; r += band) {
            const int n = std::min(band, bh - r);
            std::fill(block.begin(), block.end(), 0u);
            for (int k = 0; k < n; ++k) {
                const int row = r + k - 1; // of the box, the border's row being -1
                if (row >= 0 && row < f.y1 - f.y0)
                    s.boxRowInto(int(i), row, block.data() + size_t(k) * bw + 1);
            }
            const SDL_Rect dst{bx, by + r, bw, n};
            SDL_UpdateTexture(f.texture, &dst, block.data(), bw * 4);
        }
        int pw = 0, ph = 0;
        SDL_QueryTexture(f.texture, nullptr, nullptr, &pw, &ph);
        f.uv0 = {float(bx + 1) / float(pw), float(by + 1) / float(ph)};
        f.uv1 = {float(bx + bw - 1) / float(pw), float(by + bh - 1) / float(ph)};
    }
    // The textures are the picture now; the mask was made at load.
    if (all && s.releasable) {
        released_ += s.pictureSize();
        s.releasePicture();
        if (released_ >= kReleasedBeforeReturn) {
            released_ = 0;
            returnFreeMemory();
        }
    }
    return frames;
}

} // namespace md
