#include "platform/sdl/SdlParticles.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace md {

void paintQuads(GeometryBatch& b, const ScreenMap& m, const SdlSpriteTextures::Frame* frame,
                Blend blend, const std::optional<SDL_Rect>& clip, const Sprite& s,
                std::span<const Quad> quads) {
    if (!frame || quads.empty() || s.width <= 0 || s.height <= 0)
        return;
    b.use(frame->texture, blend, clip);
    const SDL_FPoint a = frame->uv0, z = frame->uv1;
    const std::array<SDL_FPoint, 4> uv{{a, {z.x, a.y}, z, {a.x, z.y}}};
    // The box's edges as fractions of the whole frame, from -1 to 1.
    const float fx0 = 2.0f * float(frame->x0) / float(s.width) - 1,
                fx1 = 2.0f * float(frame->x1) / float(s.width) - 1,
                fy0 = 2.0f * float(frame->y0) / float(s.height) - 1,
                fy1 = 2.0f * float(frame->y1) / float(s.height) - 1;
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
        const float x0 = fx0 * q.halfW, x1 = fx1 * q.halfW, y0 = fy0 * q.halfH, y1 = fy1 * q.halfH;
        b.quad({corner(x0, y0), corner(x1, y0), corner(x1, y1), corner(x0, y1)},
               {col, col, col, col}, uv);
    }
}

} // namespace md
