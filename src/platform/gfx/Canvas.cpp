/*
 * Records a frame's draw calls as plain DrawCmd entries in cmds_, in the order they are made.
 * beginFrame empties the lists, the setters change the current space, view, blend and grid, and
 * push stamps these on each new call before the drawing method fills in the rest. Names and texts
 * are stored as views of longer-lived copies, so a caller's strings may go once the call returns.
 * With keeps_ off, the drawing methods return before they record anything.
 */
#include "platform/gfx/Canvas.hpp"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace md {

static_assert(std::is_trivially_copyable_v<DrawCmd>, "a call is recorded by a copy");

// Repeating the last text returns the same view without another copy. Other texts are copied one
// after another into the current block.
std::string_view FrameTexts::keep(std::string_view s) {
    if (s.empty())
        return {};
    if (s == last_)
        return last_;
    // A text is never split: when the rest of a block is too short, the search moves on and that
    // rest stays unused until clear. With 4000 of 4096 characters used, a text of 200 goes into
    // the next block. A text longer than 4096 gets a new block of its own size if no later block
    // can hold it.
    for (;; ++block_, used_ = 0) {
        if (block_ == blocks_.size()) {
            const size_t size = std::max(s.size(), size_t{4096});
            blocks_.push_back({std::make_unique<char[]>(size), size});
        }
        Block& b = blocks_[block_];
        if (b.size - used_ >= s.size()) {
            char* at = b.chars.get() + used_;
            std::memcpy(at, s.data(), s.size());
            used_ += s.size();
            return last_ = std::string_view(at, s.size());
        }
    }
}

// The view is not reset here, and neither are the scaling and keeps_. Clearing texts_ lets its
// blocks be written over, so views from the last frame's calls end here.
void Canvas::beginFrame() {
    cmds_.clear();
    quads_.clear();
    texts_.clear();
    blend_ = Blend::Normal;
    space_ = Space::World;
    grid_ = false;
}

DrawCmd& Canvas::push(DrawCmd::Kind k) {
    static constexpr DrawCmd kBlank{};
    DrawCmd& c = cmds_.emplace_back(kBlank);
    c.kind = k;
    c.space = space_;
    c.view = view_;
    c.blend = blend_;
    // The grid flag counts in world space only; a screen space call records false even while the
    // grid is on.
    c.grid = grid_ && space_ == Space::World;
    return c;
}

const Sprite& Canvas::resolve(std::string_view name, std::string_view& asset) {
    if (const Sprite* s = sprites_.find(name)) {
        asset = s->name;
        return *s;
    }
    // A missing sprite still records the name it was asked for.
    asset = *unknown_.emplace(name).first;
    return sprites_.get(name);
}

// The slot remembers the answer for this name and is filled again when it holds another. What it
// returns is the fonts' own copy of the name, not the caller's characters.
std::string_view Canvas::fontName(std::string_view font) {
    auto& slot = fontNames_.slot(font);
    if (!fontNames_.answers(slot, font))
        slot = {font.data(), fonts_.name(font), true};
    return slot.name;
}

// One corner is enough for the tint, since sprite() fills all four with the same colour. The frame
// is the index already picked by frameIndex.
SpriteDraw spriteDrawOf(const DrawCmd& d) {
    return {.sprite = d.asset,
            .frame = d.frame,
            .x = d.x,
            .y = d.y,
            .xscale = d.xscale,
            .yscale = d.yscale,
            .rotation = d.rotation,
            .tint = d.colors[0],
            .alpha = d.alpha,
            .pixelScale = d.pixelScale};
}

// The characters are not part of a TextDraw; they stay in the call's text.
TextDraw textDrawOf(const DrawCmd& t) {
    return {.font = t.asset,
            .x = t.x,
            .y = t.y,
            .halign = t.halign,
            .valign = t.valign,
            .lineSep = t.lineSep,
            .wrap = t.wrap,
            .xscale = t.xscale,
            .yscale = t.yscale,
            .rotation = t.rotation,
            .colors = t.colors,
            .alpha = t.alpha,
            .ring = t.ring};
}

void Canvas::sprite(const SpriteDraw& d) {
    if (!keeps_)
        return;
    DrawCmd& c = push(DrawCmd::Kind::Sprite);
    c.sprite = &resolve(d.sprite, c.asset);
    c.frame = c.sprite->frameIndex(d.frame);
    c.x = d.x, c.y = d.y;
    c.xscale = d.xscale, c.yscale = d.yscale, c.rotation = d.rotation;
    c.pixelScale = d.pixelScale;
    c.colors.fill(d.tint);
    c.alpha = d.alpha;
}

void Canvas::rect(double x1, double y1, double x2, double y2, Rgb col, double alpha, bool outline) {
    // Needed here as well as in rectCorners: with no call recorded, back() below would have
    // nothing to refer to.
    if (!keeps_)
        return;
    rectCorners(x1, y1, x2, y2, {col, col, col, col}, alpha);
    cmds_.back().outline = outline;
}

void Canvas::rectCorners(double x1, double y1, double x2, double y2, const std::array<Rgb, 4>& col,
                         double alpha) {
    if (!keeps_)
        return;
    DrawCmd& c = push(DrawCmd::Kind::Rect);
    c.x = x1, c.y = y1, c.x2 = x2, c.y2 = y2;
    c.colors = col;
    c.alpha = alpha;
}

void Canvas::line(double x1, double y1, double x2, double y2, double width, Rgb col, double alpha) {
    if (!keeps_)
        return;
    DrawCmd& c = push(DrawCmd::Kind::Line);
    c.x = x1, c.y = y1, c.x2 = x2, c.y2 = y2;
    c.lineWidth = width;
    c.colors.fill(col);
    c.alpha = alpha;
}

void Canvas::circle(double x, double y, double r, Rgb col, double alpha, bool outline) {
    if (!keeps_)
        return;
    DrawCmd& c = push(DrawCmd::Kind::Circle);
    c.x = x, c.y = y, c.radius = r;
    c.colors.fill(col);
    c.alpha = alpha;
    c.outline = outline;
}

void Canvas::text(std::string_view s, const TextDraw& d) {
    if (!keeps_)
        return;
    DrawCmd& c = push(DrawCmd::Kind::Text);
    c.asset = fontName(d.font);
    c.text = texts_.keep(s);
    c.x = d.x, c.y = d.y;
    c.halign = d.halign, c.valign = d.valign;
    c.lineSep = d.lineSep, c.wrap = d.wrap;
    c.xscale = d.xscale, c.yscale = d.yscale, c.rotation = d.rotation;
    c.colors = d.colors;
    c.alpha = d.alpha;
    c.ring = d.ring;
}

void Canvas::quad(const Sprite& s, const Quad& q) {
    if (!keeps_)
        return;
    // Only the last call can be joined, so quads keep their place among the other calls. The grid
    // test repeats the rule in push, as that is the value the call recorded.
    const bool joins = !cmds_.empty() && cmds_.back().kind == DrawCmd::Kind::Quads &&
                       cmds_.back().sprite == &s && cmds_.back().blend == blend_ &&
                       cmds_.back().space == space_ &&
                       cmds_.back().grid == (grid_ && space_ == Space::World);
    if (!joins) {
        DrawCmd& c = push(DrawCmd::Kind::Quads);
        c.sprite = &s;
        c.asset = s.name;
        // The batch is a range in quads_: if 10 quads are there already and three join up, first
        // is 10 and count ends at 3.
        c.first = quads_.size();
    }
    quads_.push_back(q);
    ++cmds_.back().count;
}

} // namespace md
