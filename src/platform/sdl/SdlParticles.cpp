/*
 * Turns a list of particle quads into textured rectangles in a GeometryBatch: each is sized and
 * turned about its own centre first, then ScreenMap takes its corners to the output.
 */
#include "platform/sdl/SdlParticles.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace md {

void paintQuads(GeometryBatch& b, const ScreenMap& m, SDL_Texture* texture, Blend blend,
                const std::optional<SDL_Rect>& clip, const Sprite& s, std::span<const Quad> quads) {
    if (!texture || quads.empty())
        return;
    b.use(texture, blend, clip);
    // Frames lie side by side in the strip, so with 4 frames the first spans u from 0 to 0.25; the
    // max keeps a frame count of 0 from dividing by zero.
    const float u1 = 1.0f / static_cast<float>(std::max(1, s.frames));
    const std::array<SDL_FPoint, 4> uv{{{0, 0}, {u1, 0}, {u1, 1}, {0, 1}}};
    constexpr float kRad = std::numbers::pi_v<float> / 180;
    for (const Quad& q : quads) {
        if (q.alpha <= 0 || q.halfW <= 0 || q.halfH <= 0)
            continue;
        const float c = std::cos(q.rotation * kRad), sn = std::sin(q.rotation * kRad);
        // y grows downward, so a counter-clockwise turn on screen subtracts the sine.
        auto corner = [&](float u, float v) {
            return m.at(q.x + u * c + v * sn, q.y - u * sn + v * c);
        };
        const SDL_Color col = vertexColor(q.color, q.alpha);
        b.quad({corner(-q.halfW, -q.halfH), corner(q.halfW, -q.halfH), corner(q.halfW, q.halfH),
                corner(-q.halfW, q.halfH)},
               {col, col, col, col}, uv);
    }
}

} // namespace md
