#include "Build.hpp"

#include "common/Error.hpp"

#include <algorithm>
#include <cmath>

namespace tools::art {

// Only references are kept, so the sources and the palette must outlive the library.
Library::Library(const SourceSet& src, const Palette& pal) : src_(src), pal_(pal) {}

// The returned reference stays valid while other sprites are added, because std::map doesn't move
// its elements. The where text is the requester's position, so a missing name is reported at the
// place that asked for it.
const Built& Library::need(const std::string& name, const std::string& where) {
    if (auto it = built_.find(name); it != built_.end())
        return it->second;
    for (const auto& s : src_.sprites)
        if (s.name == name)
            return build(s);
    throw Error(where + ": no sprite " + name);
}

std::vector<const Built*> Library::buildAll() {
    std::vector<const Built*> out;
    for (const auto& s : src_.sprites)
        out.push_back(&need(s.name, s.where()));
    return out;
}

const Built& Library::build(const SpriteSource& s) {
    if (building_.count(s.name))
        throw Error(s.where() + ": sprite needs itself");
    building_.insert(s.name);
    if (s.w <= 0 || s.h <= 0)
        throw Error(s.where() + ": size missing");

    Built b;
    b.name = s.name;
    b.w = s.w, b.h = s.h;
    b.density = s.density, b.margin = s.margin;
    b.fw = s.frameW(), b.fh = s.frameH();
    if (b.fw <= 0 || b.fh <= 0 || std::fabs((b.fw + 2 * b.margin) * b.density - b.w) > 1e-9 ||
        std::fabs((b.fh + 2 * b.margin) * b.density - b.h) > 1e-9)
        throw Error(s.where() +
                    ": the size is no whole picture of a frame at this density and margin");
    resolveOrigin(s, b.ox, b.oy);
    b.mask = s.mask;
    if (s.mask == "alpha" && (b.density != 1 || b.margin != 0))
        throw Error(s.where() + ": a finer or wider picture needs a box or a shape mask");
    if (s.mask == "shape")
        shapeMask(s, b);
    b.hasFile = s.hasFile;
    b.exported = s.exported;
    if (s.hasFile) {
        if (s.recipe.empty()) {
            b.frames = paintFrames(s, *this);
        } else {
            auto it = recipes().find(s.recipe);
            if (it == recipes().end())
                throw Error(s.where() + ": unknown recipe " + s.recipe);
            b.frames = it->second(s, *this);
        }
        if (b.frames.empty())
            throw Error(s.where() + ": no frames");
        if (s.frames > 0 && int(b.frames.size()) != s.frames)
            throw Error(s.where() + ": says " + std::to_string(s.frames) + " frames, made " +
                        std::to_string(b.frames.size()));
        for (const auto& f : b.frames) {
            if (f.w != s.w || f.h != s.h)
                throw Error(s.where() + ": a frame came out at the wrong size");
            for (const Rgba& c : f.px)
                if (c.a > 0 && !pal_.contains(c))
                    throw Error(s.where() + ": a colour outside the palette");
        }
    }
    building_.erase(s.name);
    return built_[s.name] = std::move(b);
}

// A collision shape kept apart from the picture, so the picture can change while the
// touch rules stay as they were: every pixel that any frame of the shape block covers.
void Library::shapeMask(const SpriteSource& s, Built& b) {
    const Built& shape = need(s.maskShape, s.where());
    if (shape.w != b.fw || shape.h != b.fh)
        throw Error(s.where() + ": mask shape " + s.maskShape + " is not the frame's size");
    b.maskImage = Image(b.fw, b.fh);
    const Rgba solid = pal_.get("moon", s.where());
    for (const Image& f : shape.frames)
        for (int y = 0; y < f.h; ++y)
            for (int x = 0; x < f.w; ++x)
                if (f.opaqueAt(x, y))
                    b.maskImage.set(x, y, solid);
    b.mask = "sprites/" + s.name + "_mask.png";
}

std::vector<Image> paintFrames(const SpriteSource& s, Library& lib) {
    std::map<char, Rgba> ink;
    auto lookup = [&](char ch, int line) -> Rgba {
        if (auto it = ink.find(ch); it != ink.end())
            return it->second;
        auto own = s.legend.find(ch);
        const std::string* name = nullptr;
        if (own != s.legend.end())
            name = &own->second;
        else if (auto shared = lib.sources().legend.find(ch); shared != lib.sources().legend.end())
            name = &shared->second;
        if (!name)
            throw Error(s.where(line) + ": character '" + std::string(1, ch) +
                        "' is not in the legend");
        const Rgba c = *name == "clear" ? kClear : lib.colour(s, *name, line);
        return ink[ch] = c;
    };

    std::vector<Image> out;
    for (const auto& f : s.painted) {
        Image img(s.w, s.h);
        if (f.kind != PaintedFrame::Kind::Rows) {
            const Image& base = out[size_t(f.base)];
            for (int y = 0; y < s.h; ++y)
                for (int x = 0; x < s.w; ++x)
                    img.set(x, y, base.at(x - f.dx, y - f.dy));
        }
        for (int y = 0; y < int(f.rows.size()); ++y)
            for (int x = 0; x < s.w; ++x) {
                const char ch = f.rows[size_t(y)][size_t(x)];
                // Painting over a frame, '.' keeps what is there; '_' clears.
                if (f.kind == PaintedFrame::Kind::Over && ch == '.')
                    continue;
                img.set(x, y, ch == '_' ? kClear : lookup(ch, f.line + 1 + y));
            }
        out.push_back(std::move(img));
    }
    // "outline COLOUR ..." rings each frame's shape, so a map can paint just the
    // fill; each further colour rings it again, outside the last.
    if (const Param* p = s.param("outline"))
        for (const std::string& word : p->words) {
            const Rgba c = lib.colour(s, word, p->line);
            for (Image& img : out)
                img = ringed(img, c);
        }
    // "rim-of SPRITE COLOUR": the rim of SPRITE's ink outline, frame by frame,
    // in a picture of its own: an overlay drawn untinted over a tinted body.
    if (const Param* p = s.param("rim-of"); p && p->words.size() == 2) {
        const Built& body = lib.need(p->words[0], s.where(p->line));
        const Rgba c = lib.colour(s, p->words[1], p->line);
        const Rgba ink = lib.colour(s, "ink", p->line);
        for (size_t f = 0; f < out.size(); ++f) {
            const Image& b = body.frames[f % body.frames.size()];
            Image inked(b.w, b.h);
            for (int y = 0; y < b.h; ++y)
                for (int x = 0; x < b.w; ++x)
                    if (b.at(x, y) == ink)
                        inked.set(x, y, ink);
            const Image rim = ringed(inked, c);
            for (int y = 0; y < out[f].h; ++y)
                for (int x = 0; x < out[f].w; ++x)
                    if (!out[f].opaqueAt(x, y) && !b.opaqueAt(x, y) && rim.at(x, y) == c)
                        out[f].set(x, y, c);
        }
    } else if (p) {
        throw Error(s.where(p->line) + ": rim-of wants a sprite and a colour");
    }
    // "rim COLOUR" rings only the ink outline, not loose pixels such as speed
    // lines: a light edge that keeps a dark figure off dark backdrops. "rim
    // COLOUR within" keeps it to the rows the frame paints, so that a pose stays
    // as low as it was drawn (a slide under a ceiling). "rim COLOUR ground" is
    // for a figure whose bottom row stands on the bright grass line: see grounded.
    if (const Param* p = s.param("rim"); p && !p->words.empty()) {
        const Rgba c = lib.colour(s, p->words[0], p->line);
        const Rgba ink = lib.colour(s, "ink", p->line);
        bool within = false, ground = false;
        for (size_t i = 1; i < p->words.size(); ++i) {
            within |= p->words[i] == "within";
            ground |= p->words[i] == "ground";
            if (p->words[i] != "within" && p->words[i] != "ground")
                throw Error(s.where(p->line) + ": rim takes a colour, \"within\" and \"ground\"");
        }
        for (Image& img : out) {
            Image inked(img.w, img.h);
            int top = img.h;
            for (int y = 0; y < img.h; ++y)
                for (int x = 0; x < img.w; ++x) {
                    if (img.opaqueAt(x, y))
                        top = std::min(top, y);
                    if (img.at(x, y) == ink)
                        inked.set(x, y, ink);
                }
            const Image rim = ringed(inked, c);
            const Image before = img;
            for (int y = within ? top : 0; y < img.h; ++y)
                for (int x = 0; x < img.w; ++x)
                    if (!img.opaqueAt(x, y) && rim.at(x, y) == c)
                        img.set(x, y, c);
            if (ground)
                img = grounded(img, before, c, ink);
        }
    }
    return out;
}

// The grass line is as light as the rim, so where the rim meets it (the bottom
// row, and the row above over a gap) with only rim or air behind it, the rim is
// ink: ink against the grass, the rim inward of it against dark ground, as the
// walkers' soles end. Only for poses on the ground: in the air the light rim is
// what parts the feet from the night. Colours change, never the shape.
Image grounded(const Image& rimmed, const Image& before, Rgba rim, Rgba ink) {
    Image out = rimmed;
    const int b = rimmed.h - 1;
    // Behind: air, or more of the rim's colour (the rim, or a map's own light edge).
    auto bareBehind = [&](int x, int y) {
        return !rimmed.opaqueAt(x, y) || rimmed.at(x, y) == rim;
    };
    for (int y = b - 1; y <= b; ++y)
        for (int x = 0; x < rimmed.w; ++x) {
            if (before.opaqueAt(x, y) || rimmed.at(x, y) != rim)
                continue;
            bool bare = false;
            // Downward: the grass below the bottom row, or a gap in it.
            if (y == b || !rimmed.opaqueAt(x, b))
                bare |= bareBehind(x, y - 1);
            // Sideways, on the grass line itself.
            if (y == b)
                for (const int dx : {-1, 1})
                    if (!rimmed.opaqueAt(x + dx, y))
                        bare |= bareBehind(x - dx, y);
            if (bare)
                out.set(x, y, ink);
        }
    return out;
}

Image ringed(const Image& img, Rgba c) {
    // Neighbours are read from img while writing to out; reading the copy would let fresh ring
    // pixels count as shape and spread the ring right and down.
    Image out = img;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x)
            if (!img.opaqueAt(x, y) && (img.opaqueAt(x - 1, y) || img.opaqueAt(x + 1, y) ||
                                        img.opaqueAt(x, y - 1) || img.opaqueAt(x, y + 1)))
                out.set(x, y, c);
    return out;
}

} // namespace tools::art
