/*
 * Carries local coordinates to output pixels and turns rectangles, lines and circles into
 * triangles for SDL. A ScreenMap scales and shifts a point, and a Placement adds scaling and
 * turning about an anchor before handing the point to its map. The shape functions compute their
 * corners through the map and append them to a GeometryBatch, which holds vertices and indices
 * until its state changes or it is flushed. The shapes never set that state, so use() must come
 * before them, and flush() after the last one or its triangles stay undrawn.
 */
#include "platform/sdl/SdlGeometry.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace md {

ScreenMap ScreenMap::world(const Viewport& vp, const View& v) {
    ScreenMap m;
    m.kx = vp.scaleX(v);
    m.ky = vp.scaleY(v);
    // Puts the view's top-left corner on the viewport's offset: with offset 100, left 50 and scale
    // 4, ox is -100, and x = 50 lands on 100.
    m.ox = vp.offsetX - v.left * m.kx;
    m.oy = vp.offsetY - v.top * m.ky;
    m.unit = vp.uiScale;
    m.gx = vp.offsetX;
    m.gy = vp.offsetY;
    return m;
}

ScreenMap ScreenMap::snappedAt(double x, double y) const {
    const SDL_FPoint a = at(x, y);
    const double step = unit > 0 ? unit : 1;
    ScreenMap m = *this;
    m.ox += gx + std::round((a.x - gx) / step) * step - a.x;
    m.oy += gy + std::round((a.y - gy) / step) * step - a.y;
    return m;
}

Placement::Placement(double ax, double ay, double xscale, double yscale, double degrees,
                     const ScreenMap& m)
    : x(ax), y(ay), sx(xscale), sy(yscale), map(m) {
    const double rad = degrees * std::numbers::pi / 180;
    cos = std::cos(rad);
    sin = std::sin(rad);
}

SDL_FPoint Placement::at(double u, double v) const {
    // y grows downward, so a counter-clockwise turn on screen subtracts the sine.
    const double px = sx * u, py = sy * v;
    return map.at(x + px * cos + py * sin, y - px * sin + py * cos);
}

SDL_Color vertexColor(Rgb c, double alpha) {
    // Clamped first, since a value above 255 would wrap when narrowed to a byte; 0.5 becomes 128.
    const double a = std::clamp(alpha, 0.0, 1.0);
    return {c.r, c.g, c.b, static_cast<uint8_t>(std::lround(a * 255))};
}

Rgb cornerBlend(const std::array<Rgb, 4>& c, double fx, double fy) {
    fx = std::clamp(fx, 0.0, 1.0);
    fy = std::clamp(fy, 0.0, 1.0);
    // The corners run round the block, so the bottom edge blends from c[3] to c[2] to go left to
    // right like the top one.
    return mix(mix(c[0], c[1], fx), mix(c[3], c[2], fx), fy);
}

void GeometryBatch::use(SDL_Texture* texture, Blend blend, const std::optional<SDL_Rect>& clip) {
    // The rectangles are compared only when both clips hold one; two absent clips count as equal.
    const bool sameClip = clip_.has_value() == clip.has_value() &&
                          (!clip || SDL_RectEquals(&*clip_, &*clip) == SDL_TRUE);
    if (started_ && texture == texture_ && blend == blend_ && sameClip)
        return;
    // Must come before the assignments: what is pending was queued under the old state, and
    // flush() reads that state from the fields.
    flush();
    started_ = true;
    texture_ = texture;
    blend_ = blend;
    clip_ = clip;
}

// The index returned holds only until the next flush, which empties the list and starts counting
// from 0 again.
int GeometryBatch::vertex(SDL_FPoint p, SDL_Color c, SDL_FPoint uv) {
    verts_.push_back({p, c, uv});
    return static_cast<int>(verts_.size()) - 1;
}

void GeometryBatch::triangle(int a, int b, int c) {
    indices_.insert(indices_.end(), {a, b, c});
}

void GeometryBatch::quad(const std::array<SDL_FPoint, 4>& p, const std::array<SDL_Color, 4>& c,
                         const std::array<SDL_FPoint, 4>& uv) {
    const int first = vertex(p[0], c[0], uv[0]);
    for (int i = 1; i < 4; ++i)
        vertex(p[i], c[i], uv[i]);
    if (texture_) {
        triangle(first, first + 1, first + 2);
        triangle(first, first + 2, first + 3);
        return;
    }
    // Plain shapes fan out from their centre. SDL's software renderer redraws two
    // triangles that make an upright rectangle as a rect fill with normal
    // blending, which would lose additive light; the fan also blends four corner
    // colours evenly instead of along one diagonal.
    auto avg = [&](auto get) { return (get(c[0]) + get(c[1]) + get(c[2]) + get(c[3]) + 2) / 4; };
    // The 2 added before dividing by 4 rounds to nearest: channels adding up to 255 give 64, where
    // plain division would give 63.
    const SDL_Color mid{static_cast<uint8_t>(avg([](SDL_Color k) { return int(k.r); })),
                        static_cast<uint8_t>(avg([](SDL_Color k) { return int(k.g); })),
                        static_cast<uint8_t>(avg([](SDL_Color k) { return int(k.b); })),
                        static_cast<uint8_t>(avg([](SDL_Color k) { return int(k.a); }))};
    const int centre = vertex(
        {(p[0].x + p[1].x + p[2].x + p[3].x) / 4, (p[0].y + p[1].y + p[2].y + p[3].y) / 4}, mid);
    for (int i = 0; i < 4; ++i)
        triangle(centre, first + i, first + (i + 1) % 4);
}

// Texture, blend and clip are kept, so more shapes can follow without another use(). Vertices that
// no triangle refers to are dropped undrawn.
void GeometryBatch::flush() {
    if (!indices_.empty()) {
        const SDL_BlendMode mode =
            blend_ == Blend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        SDL_RenderSetClipRect(r_, clip_ ? &*clip_ : nullptr);
        SDL_SetRenderDrawBlendMode(r_, mode);
        // SDL blends textured geometry by the texture's own mode and ignores the renderer's draw
        // mode, so both are set.
        if (texture_)
            SDL_SetTextureBlendMode(texture_, mode);
        SDL_RenderGeometry(r_, texture_, verts_.data(), static_cast<int>(verts_.size()),
                           indices_.data(), static_cast<int>(indices_.size()));
    }
    verts_.clear();
    indices_.clear();
}

namespace {

// Colour of an output point inside a rect command, blended from its corners.
SDL_Color rectColorAt(const DrawCmd& c, SDL_FPoint tl, SDL_FPoint br, float x, float y) {
    const double w = br.x - tl.x, h = br.y - tl.y;
    // A rect without width or height takes the colour of its first edge instead of dividing by
    // zero. When the corners are swapped both differences change sign, so the fraction still
    // counts from the command's first corner.
    const double fx = w == 0 ? 0 : (x - tl.x) / w;
    const double fy = h == 0 ? 0 : (y - tl.y) / h;
    return vertexColor(cornerBlend(c.colors, fx, fy), c.alpha);
}

// Takes the whole rect's corners besides its own, so a gradient runs across the full outline and
// does not start afresh in each bar.
void band(GeometryBatch& b, const DrawCmd& c, SDL_FPoint tl, SDL_FPoint br, float x0, float y0,
          float x1, float y1) {
    const std::array<SDL_FPoint, 4> p{{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}};
    std::array<SDL_Color, 4> col{};
    for (int i = 0; i < 4; ++i)
        col[i] = rectColorAt(c, tl, br, p[i].x, p[i].y);
    b.quad(p, col);
}

} // namespace

SDL_FPoint ScreenMap::onUnits(SDL_FPoint p) const {
    // Without a grid the point stays fractional, unlike in snappedAt(), which then rounds to whole
    // pixels.
    if (unit <= 0)
        return p;
    return {static_cast<float>(gx + std::round((p.x - gx) / unit) * unit),
            static_cast<float>(gy + std::round((p.y - gy) / unit) * unit)};
}

void fillRect(GeometryBatch& b, const ScreenMap& m, const DrawCmd& c) {
    // A panel's bars and boxes end where its pixels do.
    const SDL_FPoint p = m.onUnits(m.at(c.x, c.y)), q = m.onUnits(m.at(c.x2, c.y2));
    b.quad({p, {q.x, p.y}, q, {p.x, q.y}},
           {vertexColor(c.colors[0], c.alpha), vertexColor(c.colors[1], c.alpha),
            vertexColor(c.colors[2], c.alpha), vertexColor(c.colors[3], c.alpha)});
}

void outlineRect(GeometryBatch& b, const ScreenMap& m, const DrawCmd& c) {
    // A hairline one output pixel wide, just inside the rect, whatever the zoom.
    const SDL_FPoint tl = m.at(c.x, c.y), br = m.at(c.x2, c.y2);
    // The command's corners may come in either order; tl and br stay unsorted because the colours
    // follow them.
    const float x0 = std::min(tl.x, br.x), x1 = std::max(tl.x, br.x);
    const float y0 = std::min(tl.y, br.y), y1 = std::max(tl.y, br.y);
    const float t = 1;
    // At two pixels or less there is no inside left to spare, so one filled band, at least a pixel
    // each way, replaces the four bars.
    if (x1 - x0 <= 2 * t || y1 - y0 <= 2 * t) {
        band(b, c, tl, br, x0, y0, std::max(x1, x0 + t), std::max(y1, y0 + t));
        return;
    }
    band(b, c, tl, br, x0, y0, x1, y0 + t);
    band(b, c, tl, br, x0, y1 - t, x1, y1);
    // The side bars leave out the rows of the top and bottom ones; painting the corners twice
    // would show in translucent or additive colours.
    band(b, c, tl, br, x0, y0 + t, x0 + t, y1 - t);
    band(b, c, tl, br, x1 - t, y0 + t, x1, y1 - t);
}

void thickLine(GeometryBatch& b, const ScreenMap& m, const DrawCmd& c) {
    const double dx = c.x2 - c.x, dy = c.y2 - c.y;
    const double len = std::hypot(dx, dy);
    // A line without length has no direction to take a normal from.
    if (len <= 0)
        return;
    double nx = -dy / len * c.lineWidth / 2, ny = dx / len * c.lineWidth / 2;
    // Never thinner than one output pixel, or a thin line would flicker away.
    const double onScreen = 2 * std::hypot(nx * m.kx, ny * m.ky);
    if (onScreen < 1) {
        const double grow = onScreen > 0 ? 1 / onScreen : 0;
        nx = onScreen > 0 ? nx * grow : -dy / len * 0.5 / m.kx;
        ny = onScreen > 0 ? ny * grow : dx / len * 0.5 / m.ky;
    }
    const SDL_Color col = vertexColor(c.colors[0], c.alpha);
    b.quad({m.at(c.x + nx, c.y + ny), m.at(c.x2 + nx, c.y2 + ny), m.at(c.x2 - nx, c.y2 - ny),
            m.at(c.x - nx, c.y - ny)},
           {col, col, col, col});
}

void circle(GeometryBatch& b, const ScreenMap& m, const DrawCmd& c) {
    if (c.radius <= 0)
        return;
    const double px = c.radius * std::max(m.kx, m.ky);
    // Two segments per output pixel of radius, within limits: radius 3 gets 12, 10 gets 20 and 100
    // gets 128.
    const int n = std::clamp(static_cast<int>(std::ceil(px * 2)), 12, 128);
    const SDL_Color col = vertexColor(c.colors[0], c.alpha);
    auto rim = [&](int i, double r) {
        const double a = 2 * std::numbers::pi * i / n;
        return m.at(c.x + r * std::cos(a), c.y + r * std::sin(a));
    };
    if (!c.outline) {
        // The fan counts on the rim vertices directly following the centre in the batch.
        const int centre = b.vertex(m.at(c.x, c.y), col);
        for (int i = 0; i < n; ++i)
            b.vertex(rim(i, c.radius), col);
        for (int i = 0; i < n; ++i)
            b.triangle(centre, centre + 1 + i, centre + 1 + (i + 1) % n);
        return;
    }
    // The ring is one output pixel wide at the larger scale; a radius under a pixel brings the
    // inner edge to 0 and fills the disc.
    const double inner = std::max(0.0, c.radius - 1 / std::max(m.kx, m.ky));
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        b.quad({rim(i, c.radius), rim(j, c.radius), rim(j, inner), rim(i, inner)},
               {col, col, col, col});
    }
}

} // namespace md
