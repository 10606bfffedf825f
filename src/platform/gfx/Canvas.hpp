#pragma once

#include "platform/gfx/Color.hpp"
#include "platform/gfx/Fonts.hpp"
#include "platform/gfx/NameSlots.hpp"
#include "platform/gfx/SpriteBank.hpp"
#include "platform/gfx/View.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace md {

enum class Blend : uint8_t { Normal, Additive };
enum class Space : uint8_t { World, Gui };
enum class HAlign : uint8_t { Left, Center, Right };
enum class VAlign : uint8_t { Top, Middle, Bottom };

struct SpriteDraw {
    std::string_view sprite;
    double frame = 0;
    double x = 0, y = 0;
    double xscale = 1, yscale = 1;
    double rotation = 0; // degrees, counter-clockwise
    Rgb tint = kWhite;
    double alpha = 1;
    // > 0: the scale at which the art's pixels stay whole on screen. Turning and
    // any scale beyond it happen at the art's own resolution, and that picture
    // is enlarged by a whole factor, so a pulsing, rocking sprite keeps one
    // pixel size from frame to frame.
    double pixelScale = 0;
};

struct TextDraw {
    std::string_view font;
    double x = 0, y = 0;
    HAlign halign = HAlign::Left;
    VAlign valign = VAlign::Top;
    double lineSep = -1; // <= 0: the font's line height
    double wrap = -1;    // <= 0: no wrapping
    double xscale = 1, yscale = 1;
    double rotation = 0;
    // Corner colours: top-left, top-right, bottom-right, bottom-left.
    std::array<Rgb, 4> colors{kWhite, kWhite, kWhite, kWhite};
    double alpha = 1;
    // An ink ring one font pixel wide all round the glyphs, under them.
    std::optional<Rgb> ring = std::nullopt;

    TextDraw& color(Rgb c) {
        colors = {c, c, c, c};
        return *this;
    }
};

// One textured quad of a batch: a sprite's first frame centred on (x, y),
// 2 halfW x 2 halfH world units before it is turned counter-clockwise by
// rotation degrees, tinted and faded. Particles draw thousands of these a frame,
// so they travel as compact records rather than one command each.
struct Quad {
    float x = 0, y = 0;
    float halfW = 0, halfH = 0;
    float rotation = 0;
    float alpha = 1;
    Rgb color = kWhite;
};

// One recorded draw call. The canvas keeps every call of the frame in order;
// the windowed renderer paints them, and tests read them back. A plain record
// (the text is a view of the canvas's own copy), so that making one is a copy
// and a frame's calls go without a destructor each.
struct DrawCmd {
    // Quads: consecutive quads of one sprite and blend, canvas.quads(cmd).
    enum class Kind : uint8_t { Sprite, Rect, Line, Circle, Text, Quads } kind = Kind::Sprite;
    Space space = Space::World;
    // World calls drawn on the art's pixel grid, scaled to the window as one picture.
    bool grid = false;
    Blend blend = Blend::Normal;
    bool outline = false;
    HAlign halign = HAlign::Left;
    VAlign valign = VAlign::Top;
    std::array<Rgb, 4> colors{kWhite, kWhite, kWhite, kWhite};
    View view; // the view in force (world space only)
    const Sprite* sprite = nullptr;
    std::string_view asset; // sprite or font name, owned by the bank or the fonts
    // Kept by the canvas until its next frame begins.
    std::string_view text;
    double frame = 0;
    double x = 0, y = 0, x2 = 0, y2 = 0;
    double xscale = 1, yscale = 1, rotation = 0;
    double pixelScale = 0; // Sprite: see SpriteDraw
    double lineWidth = 1, radius = 0;
    double lineSep = -1, wrap = -1;
    double alpha = 1;
    std::optional<Rgb> ring = std::nullopt; // Text
    size_t first = 0, count = 0;            // Quads: the range in the frame's quad list
};

// A recorded call as the call that would draw it again.
SpriteDraw spriteDrawOf(const DrawCmd& d);
TextDraw textDrawOf(const DrawCmd& d);

// The characters of a frame's texts, which the calls view: blocks that never
// move once made, so a view holds until the next frame, and that are used
// again frame after frame.
class FrameTexts {
public:
    std::string_view keep(std::string_view s);
    void clear() { block_ = 0, used_ = 0, last_ = {}; }

private:
    struct Block {
        std::unique_ptr<char[]> chars;
        size_t size = 0;
    };
    std::vector<Block> blocks_;
    size_t block_ = 0, used_ = 0;
    std::string_view last_; // an outlined text draws the same characters many times
};

class Canvas {
public:
    Canvas(SpriteBank& sprites, Fonts& fonts) : sprites_(sprites), fonts_(fonts) {}

    // Runtime side: a frame's calls, world space then screen space.
    void beginFrame();
    // Inline: the world sets them again before every entity draws.
    void setWorldSpace(const View& view) {
        space_ = Space::World;
        view_ = view;
    }
    void setGuiSpace() { space_ = Space::Gui; }
    Space space() const { return space_; }
    const View& view() const { return view_; }

    void sprite(const SpriteDraw& d);
    void rect(double x1, double y1, double x2, double y2, Rgb c, double alpha = 1,
              bool outline = false);
    // Corners: (x1, y1), (x2, y1), (x2, y2), (x1, y2).
    void rectCorners(double x1, double y1, double x2, double y2, const std::array<Rgb, 4>& c,
                     double alpha = 1);
    void line(double x1, double y1, double x2, double y2, double width, Rgb c, double alpha = 1);
    void circle(double x, double y, double r, Rgb c, double alpha = 1, bool outline = false);
    void text(std::string_view s, const TextDraw& d);
    // Joins the previous call when that was quads of the same sprite and blend.
    void quad(const Sprite& s, const Quad& q);

    // World calls made from now on go on the pixel grid (or straight to the window).
    void setGrid(bool on) { grid_ = on; }
    bool grid() const { return grid_; }
    // Kept across frames: how the grid reaches the window.
    void setScaling(Scaling s) { scaling_ = s; }
    Scaling scaling() const { return scaling_; }

    void setBlend(Blend b) { blend_ = b; }
    Blend blend() const { return blend_; }

    // A canvas that keeps no calls serves a game no one watches: a headless run
    // that wants only its outcome. Entities draw all the same, since some of
    // what they do there is the game's.
    void keepCalls(bool on) { keeps_ = on; }
    bool keepsCalls() const { return keeps_; }

    TextSize measure(std::string_view font, std::string_view s, double lineSep = -1,
                     double wrap = -1) {
        return fonts_.measure(font, s, lineSep, wrap);
    }

    const std::vector<DrawCmd>& commands() const { return cmds_; }
    std::span<const Quad> quads(const DrawCmd& c) const {
        return std::span<const Quad>(quads_).subspan(c.first, c.count);
    }
    SpriteBank& sprites() { return sprites_; }
    Fonts& fonts() { return fonts_; }

private:
    DrawCmd& push(DrawCmd::Kind k);
    const Sprite& resolve(std::string_view name, std::string_view& asset);
    std::string_view fontName(std::string_view font);

    SpriteBank& sprites_;
    Fonts& fonts_;
    std::vector<DrawCmd> cmds_;
    std::vector<Quad> quads_;
    FrameTexts texts_;
    Space space_ = Space::World;
    View view_;
    Blend blend_ = Blend::Normal;
    bool grid_ = false;
    Scaling scaling_ = Scaling::Integer;
    bool keeps_ = true;
    NameSlots<bool> fontNames_;
    std::set<std::string, std::less<>> unknown_;
};

// Paints a frame's recorded calls. The headless game has none.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void present(const Canvas& canvas, double nominalW, double nominalH) = 0;
};

} // namespace md
