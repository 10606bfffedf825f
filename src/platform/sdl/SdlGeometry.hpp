#pragma once

#include "platform/gfx/Canvas.hpp"

#include <SDL.h>
#include <array>
#include <optional>
#include <vector>

namespace md {

// Where local units land in output pixels: world space through the viewport and
// the command's view, screen space through the window-to-drawable ratio.
struct ScreenMap {
    double ox = 0, oy = 0; // output pixel of local (0, 0)
    double kx = 1, ky = 1; // output pixels per local unit
    int unit = 0;          // output pixels per pixel of the room's texts and panels; else 0
    double gx = 0, gy = 0; // output pixel where that pixel grid starts

    static ScreenMap world(const Viewport& vp, const View& v);
    static ScreenMap gui(double scale) { return {0, 0, scale, scale}; }
    SDL_FPoint at(double x, double y) const {
        return {static_cast<float>(ox + x * kx), static_cast<float>(oy + y * ky)};
    }
    // The same map moved so that local (x, y) lands on a corner of the unit
    // grid (of whole output pixels without one).
    ScreenMap snappedAt(double x, double y) const;
    // An output point taken to the nearest corner of the unit grid, if any.
    SDL_FPoint onUnits(SDL_FPoint p) const;
};

// A point of a sprite or text block, in its own units, carried to the output:
// scaled and mirrored, turned counter-clockwise about the anchor, then mapped.
struct Placement {
    double x = 0, y = 0;   // anchor, local units
    double sx = 1, sy = 1; // scale; negative mirrors
    double cos = 1, sin = 0;
    ScreenMap map;

    Placement(double x, double y, double sx, double sy, double degrees, const ScreenMap& m);
    Placement(const DrawCmd& c, const ScreenMap& m)
        : Placement(c.x, c.y, c.xscale, c.yscale, c.rotation, m) {}
    SDL_FPoint at(double u, double v) const;
};

SDL_Color vertexColor(Rgb c, double alpha);
// Bilinear blend of the four corner colours (top-left, top-right, bottom-right,
// bottom-left) at fractions (fx, fy) across the block.
Rgb cornerBlend(const std::array<Rgb, 4>& c, double fx, double fy);

// Triangles that share a texture, a blend mode and a clip go to SDL in one call.
class GeometryBatch {
public:
    explicit GeometryBatch(SDL_Renderer* r) : r_(r) {}

    // Flushes what is pending when any of the three changes.
    void use(SDL_Texture* texture, Blend blend, const std::optional<SDL_Rect>& clip);
    int vertex(SDL_FPoint p, SDL_Color c, SDL_FPoint uv = {0, 0});
    void triangle(int a, int b, int c);
    // Corners in drawing order round the quad.
    void quad(const std::array<SDL_FPoint, 4>& p, const std::array<SDL_Color, 4>& c,
              const std::array<SDL_FPoint, 4>& uv = {});
    void flush();

private:
    SDL_Renderer* r_;
    SDL_Texture* texture_ = nullptr;
    Blend blend_ = Blend::Normal;
    std::optional<SDL_Rect> clip_;
    bool started_ = false;
    std::vector<SDL_Vertex> verts_;
    std::vector<int> indices_;
};

// Untextured shapes, already in the batch's state.
void fillRect(GeometryBatch& b, const ScreenMap& m, const DrawCmd& c);
void outlineRect(GeometryBatch& b, const ScreenMap& m, const DrawCmd& c);
void thickLine(GeometryBatch& b, const ScreenMap& m, const DrawCmd& c);
void circle(GeometryBatch& b, const ScreenMap& m, const DrawCmd& c);

} // namespace md
