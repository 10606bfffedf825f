#include "Painter.hpp"

#include "Hash.hpp"

#include <algorithm>
#include <cmath>

namespace terrain {

namespace {

const std::string kWho = "the terrain painter";

// How far each solid pixel is from air in the four directions (0 = on the edge).
struct Reach {
    int width;
    std::vector<int> up, down, left, right;

    explicit Reach(const Terrain& t) : width(t.width) {
        const size_t n = size_t(t.width) * kRoomHeight;
        up.assign(n, 0), down.assign(n, 0), left.assign(n, 0), right.assign(n, 0);
        auto idx = [&](int x, int y) { return size_t(y) * t.width + x; };
        for (int x = 0; x < t.width; ++x) {
            for (int y = 1; y < kRoomHeight; ++y)
                if (t.solid(x, y) && t.solid(x, y - 1))
                    up[idx(x, y)] = up[idx(x, y - 1)] + 1;
            // The room's bottom is not an edge: ground goes on below the screen.
            for (int y = kRoomHeight - 1; y >= 0; --y)
                down[idx(x, y)] = y == kRoomHeight - 1 ? 99
                                  : t.solid(x, y + 1)  ? down[idx(x, y + 1)] + 1
                                                       : 0;
        }
        for (int y = 0; y < kRoomHeight; ++y) {
            for (int x = 1; x < t.width; ++x)
                if (t.solid(x, y) && t.solid(x - 1, y))
                    left[idx(x, y)] = left[idx(x - 1, y)] + 1;
            for (int x = t.width - 2; x >= 0; --x)
                if (t.solid(x, y) && t.solid(x + 1, y))
                    right[idx(x, y)] = right[idx(x + 1, y)] + 1;
        }
        // The chunk's own ends are seams, not cliffs: ground runs on into the next chunk.
        for (int y = 0; y < kRoomHeight; ++y) {
            if (t.solid(0, y))
                left[idx(0, y)] = 99;
            if (t.solid(t.width - 1, y))
                right[idx(t.width - 1, y)] = 99;
        }
    }
};

struct Around {
    int up, down, left, right;
};

// Ordered dither: shading that stays crisp instead of turning into noise.
bool dither(int x, int y, int level16) {
    static constexpr int kBayer[4][4] = {
        {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return kBayer[y & 3][x & 3] < level16;
}

// Cracked plates: each pixel belongs to the nearest of a jittered grid of
// points; pixels about as near to a second point lie on a crack.
struct Plate {
    uint32_t id = 0;
    bool crack = false;
};

Plate plateAt(uint32_t salt, int x, int y, int cw, int ch) {
    const int cx = x / cw, cy = y / ch;
    double d1 = 1e9, d2 = 1e9;
    uint32_t id = 0;
    for (int j = cy - 1; j <= cy + 1; ++j)
        for (int i = cx - 1; i <= cx + 1; ++i) {
            const uint32_t h = hash(salt, uint32_t(i + 1000), uint32_t(j + 1000));
            const double px = i * cw + double(h % uint32_t(cw));
            const double py = j * ch + double(h / 7 % uint32_t(ch));
            const double d = std::hypot(px - x, py - y);
            if (d < d1)
                d2 = d1, d1 = d, id = h;
            else if (d < d2)
                d2 = d;
        }
    return {id, d2 - d1 < 1.0};
}

class FloorPainter {
public:
    FloorPainter(const Palette& p, uint32_t salt) : pal_(p), salt_(salt) {}

    Rgba operator()(Material m, int x, int y, Around a) const {
        switch (m) {
        case Material::Earth:
            return earth(x, y, a);
        case Material::Stone:
            return stone(x, y, a);
        case Material::Brick:
            return brick(x, y, a);
        case Material::Rock:
            return rock(x, y, a);
        case Material::Air:
            break;
        }
        return {};
    }

private:
    int roll(int purpose, int x, int y) const { return terrain::roll(salt_ * 31 + purpose, x, y); }
    Rgba colour(const std::string& name) const { return pal_.get(name, kWho); }

    // The bright top edge that says "you can stand here", the same on every material.
    bool grass(int x, int y, Around a, Rgba& c) const {
        if (a.up == 0)
            c = colour(roll(1, x, y) < 18 ? "leaf" : "leaf_light");
        else if (a.up == 1)
            c = colour(roll(2, x, y) < 12 ? "leaf_light" : "leaf");
        else if (a.up == 2)
            c = colour("moss");
        else if (a.up < 3 + int(hash(salt_, uint32_t(x)) % 3))
            c = colour("moss_dark"); // roots of the grass hanging into the ground
        else
            return false;
        return true;
    }

    // A small stone in some cells of a coarse grid.
    bool pebble(int x, int y, Rgba& c) const {
        const int cx = x / 9, cy = y / 7;
        const uint32_t h = hash(salt_ + 7, uint32_t(cx), uint32_t(cy));
        if (h % 100 >= 22)
            return false;
        const int px = cx * 9 + int(h / 100 % 6), py = cy * 7 + int(h / 1000 % 4);
        const int i = x - px, j = y - py;
        if (i < 0 || i > 2 || j < 0 || j > 1 || (j == 1 && i == 0))
            return false;
        c = colour(j == 0 ? (i == 0 ? "stone_light" : "stone") : (i == 2 ? "stone_dark" : "stone"));
        return true;
    }

    Rgba earth(int x, int y, Around a) const {
        Rgba c;
        if (grass(x, y, a, c))
            return c;
        if (a.left == 0)
            return colour("soil_light");
        if (a.right == 0 || a.down == 0)
            return colour("soil_dark");
        if (a.up > 5 && a.left > 1 && a.right > 1 && pebble(x, y, c))
            return c;
        // Thin broken strata, a little wavy.
        const int wobble = int(hash(salt_ + 3, uint32_t(x / 6)) % 2);
        if (a.up > 6 && (y + wobble) % 9 == 0 && hash(salt_ + 4, uint32_t(x / 5), uint32_t(y)) % 4)
            return colour("soil_dark");
        const int r = terrain::roll(salt_ + 5, x / 2, y / 2);
        if (r < 9 || dither(x, y, std::clamp((a.up - 10) / 2, 0, 14)))
            return colour("soil_dark");
        if (r >= 96 || (a.left == 1 && r >= 50))
            return colour("soil_light");
        return colour("soil");
    }

    Rgba stone(int x, int y, Around a) const {
        Rgba c;
        if (a.up < 3 && grass(x, y, a, c))
            return c;
        if (a.down == 0)
            return colour("ink");
        if (a.left == 0)
            return colour("stone_light");
        if (a.right == 0)
            return colour("stone_dark");
        const Plate here = plateAt(salt_ + 9, x, y, 10, 8);
        if (here.crack)
            return colour("stone_dark");
        // The top edge of each plate catches the moonlight.
        if (plateAt(salt_ + 9, x, y - 1, 10, 8).crack)
            return colour("stone_light");
        const bool darker = here.id % 3 == 0 && (x + y) % 2 == 0;
        if (darker || dither(x, y, std::clamp((a.up - 16) / 2, 0, 13)))
            return colour("stone_dark");
        return colour("stone");
    }

    Rgba brick(int x, int y, Around a) const {
        Rgba c;
        if (a.up < 3 && grass(x, y, a, c))
            return c;
        if (a.down == 0)
            return colour("ink");
        if (a.left == 0)
            return colour("stone_light");
        if (a.right == 0)
            return colour("stone_dark");
        // Courses of five rows, bricks eleven wide, every other course shifted.
        const int course = y / 5, row = y % 5;
        const int shifted = x + (course % 2) * 5;
        if (row == 4 || shifted % 11 == 0)
            return colour("stone_dark");
        // Some bricks are gone, showing the dark behind; moss creeps down others.
        const uint32_t b = hash(salt_ + 8, uint32_t(shifted / 11), uint32_t(course));
        if (b % 9 == 0)
            return colour(row == 0 ? "stone_dark" : "night");
        if (b % 9 == 1 && row + a.up % 3 < 3)
            return colour("moss_dark");
        if (dither(x, y, std::clamp((a.up - 18) / 2, 0, 12)))
            return colour("stone_dark");
        return colour(row == 0 ? "stone_light" : "stone");
    }

    Rgba rock(int x, int y, Around a) const {
        Rgba c;
        if (y - a.up > 0 && grass(x, y, a, c))
            return c; // rock that one can stand on, rather than hanging from the top
        // Glowing moss along the underside marks the ceiling's edge from afar.
        if (a.down == 0)
            return colour(roll(5, x, y) < 35 ? "glow" : "teal");
        if (a.down == 1)
            return colour(roll(6, x, y) < 40 ? "teal" : "dusk");
        if (a.left == 0)
            return colour("lavender");
        if (a.right == 0)
            return colour("night");
        const Plate here = plateAt(salt_ + 10, x, y, 9, 7);
        if (here.crack)
            return colour("night");
        if (plateAt(salt_ + 10, x, y - 1, 9, 7).crack || a.left == 1)
            return colour("dusk");
        // Darker the further it reaches up into the dark.
        if (dither(x, y, std::clamp((a.down - 6) / 3, 0, 12)))
            return colour("night");
        return colour("indigo");
    }

    const Palette& pal_;
    uint32_t salt_;
};

Image paintMask(const Terrain& t, Rgba solid) {
    Image img(t.width, kRoomHeight);
    for (int y = 0; y < kRoomHeight; ++y)
        for (int x = 0; x < t.width; ++x)
            if (t.solid(x, y))
                img.set(x, y, solid);
    return img;
}

// The faces the runner meets: solid with air on its left for at least the
// height of a rise that kills. Every such face is drawn alike, so that a wall
// reads as a wall whatever it is made of, and never as ground to stand on.
constexpr int kKillingRise = 5;

std::vector<bool> killingFaces(const Terrain& t) {
    std::vector<bool> face(size_t(t.width) * kRoomHeight, false);
    for (int x = 1; x < t.width; ++x)
        for (int y = 0; y < kRoomHeight;) {
            if (!t.solid(x, y) || t.solid(x - 1, y)) {
                ++y;
                continue;
            }
            int end = y;
            while (end < kRoomHeight && t.solid(x, end) && !t.solid(x - 1, end))
                ++end;
            // A face that reaches the room's bottom goes on below it.
            if (end - y >= kKillingRise || end == kRoomHeight)
                for (int k = y; k < end; ++k)
                    face[size_t(k) * t.width + x] = true;
            y = end;
        }
    return face;
}

// The face's look: a line of the danger colour where the air meets it, ink
// behind it, the grass of its top left as it is (one lands there).
bool wallFace(const std::vector<bool>& face, const Terrain& t, const Palette& pal, int x, int y,
              Around a, Rgba& c) {
    if (a.up < 2)
        return false;
    auto onFace = [&](int fx) { return fx >= 0 && fx < t.width && face[size_t(y) * t.width + fx]; };
    if (a.left == 0 && onFace(x)) {
        c = pal.get("rose", kWho);
        return true;
    }
    if (a.left == 1 && onFace(x - 1)) {
        c = pal.get(a.up % 4 == 2 ? "rose" : "ink", kWho);
        return true;
    }
    if (a.left == 2 && onFace(x - 2) && dither(x, y, 8)) {
        c = pal.get("ink", kWho);
        return true;
    }
    return false;
}

// The lip of a drop into a pit: the grass curls over the edge and the face
// below it goes dark, so the edge reads as an edge and the pit as a fall.
bool pitLip(const Terrain& t, const Palette& pal, int x, int y, Around a, Rgba& c) {
    if (a.right > 1 || a.down < 99 || x + 1 >= t.width)
        return false;
    // Only where the air beside goes down to the bottom: a pit, not a step.
    for (int k = y; k < kRoomHeight; ++k)
        if (t.solid(x + 1, k))
            return false;
    if (a.up < 2) {
        c = pal.get(a.right == 0 ? "leaf_light" : "leaf", kWho);
        return true;
    }
    if (a.right == 0) {
        c = pal.get(a.up < 4 ? "moss" : a.up < 6 ? "soil_dark" : "ink", kWho);
        return true;
    }
    if (a.up >= 4) {
        c = pal.get(a.up < 6 ? "soil_dark" : dither(x, y, 8) ? "ink" : "soil_dark", kWho);
        return true;
    }
    return false;
}

Image paintFloor(const Terrain& t, const Palette& pal, uint32_t salt) {
    Image img(t.width, kRoomHeight);
    const Reach reach(t);
    const FloorPainter paint(pal, salt);
    const std::vector<bool> faces = killingFaces(t);
    for (int y = 0; y < kRoomHeight; ++y)
        for (int x = 0; x < t.width; ++x) {
            const size_t i = size_t(y) * t.width + x;
            if (!t.solid(x, y))
                continue;
            const Around a{reach.up[i], reach.down[i], reach.left[i], reach.right[i]};
            Rgba c;
            if (wallFace(faces, t, pal, x, y, a, c) || pitLip(t, pal, x, y, a, c))
                img.set(x, y, c);
            else
                img.set(x, y, paint(t.at(x, y), x, y, a));
        }
    return img;
}

// Is the ground under the stamp's whole width flat, with air above it?
bool flatUnder(const Terrain& t, int left, int w, int top) {
    for (int x = left; x < left + w; ++x)
        if (t.surface(x) != top)
            return false;
    return true;
}

void scatterFront(Image& front, const Terrain& t, const Stamps& stamps, uint32_t salt) {
    const std::vector<const Stamp*> pool = stamps.scattered("front");
    if (pool.empty())
        return;
    // Keep clear of the seams so a detail is never cut in half by the next chunk.
    for (int x = 4; x < t.width - 4;) {
        const uint32_t h = hash(salt, uint32_t(x), 11);
        const Stamp& s = *pool[h / 100 % pool.size()];
        const int top = t.surface(x);
        if (h % 100 < 9 && top > 0 && x + s.width() < t.width - 4 &&
            flatUnder(t, x, s.width(), top)) {
            stamps.draw(front, s, x, top - s.height() + 1, [](int, int) { return true; });
            x += s.width() + 5;
        } else {
            ++x;
        }
    }
}

// The top of the ground that stands on the room's bottom in column x, or -1 over a pit.
int groundTop(const Terrain& t, int x) {
    if (!t.solid(x, kRoomHeight - 1))
        return -1;
    int y = kRoomHeight - 1;
    while (y > 0 && t.solid(x, y - 1))
        --y;
    return y;
}

// A pit is a run of columns with no ground down to the bottom. Below its lower lip
// it darkens into black, so it reads as a fall and not as more of the meadow behind.
// The gradient is as fast as the pit is shallow: a type-1 pit has eight rows to go.
void paintVoids(Image& back, const Terrain& t, const Palette& pal) {
    const Rgba night = pal.get("night", kWho), ink = pal.get("ink", kWho);
    for (int x = 0; x < t.width;) {
        if (groundTop(t, x) >= 0) {
            ++x;
            continue;
        }
        int end = x;
        while (end < t.width && groundTop(t, end) < 0)
            ++end;
        const int lip =
            std::max(x > 0 ? groundTop(t, x - 1) : 0, end < t.width ? groundTop(t, end) : 0);
        const double depth = kRoomHeight - lip;
        for (int c = x; c < end; ++c)
            for (int y = lip; y < kRoomHeight; ++y) {
                if (t.solid(c, y))
                    continue;
                // Night from the lip's own row, ink within a few rows: a fall.
                const double f = (y - lip) / depth;
                const int dark = int(std::clamp(f * 4 + 0.5, 0.0, 1.0) * 16);
                const int black = int(std::clamp((y - lip - 1) / 4.0, 0.0, 1.0) * 16);
                if (dither(c, y, black))
                    back.set(c, y, ink);
                else if (dither(c, y, dark))
                    back.set(c, y, night);
            }
        x = end;
    }
}

} // namespace

ChunkPictures paintChunk(const ChunkSource& src, const Terrain& t, const Palette& pal,
                         const Stamps& stamps, const std::string& name,
                         std::vector<std::string>& errors) {
    ChunkPictures out;
    const uint32_t salt = hash(uint32_t(src.number) + 1);
    out.mask = paintMask(t, pal.get("moon", kWho));
    out.floor = paintFloor(t, pal, salt);
    out.back = Image(t.width, kRoomHeight);
    out.front = Image(t.width, kRoomHeight);
    paintVoids(out.back, t, pal);
    if (src.scatter)
        scatterFront(out.front, t, stamps, salt);

    auto air = [&](int x, int y) { return !t.solid(x, y); };
    for (const Placement& p : src.stamps) {
        const std::string where = name + ":" + std::to_string(p.line) + ": ";
        const Stamp* s = stamps.find(p.stamp);
        if (!s || s->layer != p.layer) {
            errors.push_back(where + "no " + p.layer + " stamp called " + p.stamp);
            continue;
        }
        const int left = p.x - s->width() / 2;
        if (s->anchor == Anchor::At) {
            stamps.draw(out.floor, *s, left, p.y, [&](int x, int y) { return t.solid(x, y); });
            continue;
        }
        if (s->anchor == Anchor::Hang) {
            const int under = t.underside(p.x);
            if (under < 0)
                errors.push_back(where + p.stamp + " hangs from rock, and none is over column " +
                                 std::to_string(p.x));
            else
                stamps.draw(out.back, *s, left, under + 1, air);
            continue;
        }
        const int top = t.surface(p.x);
        if (top < 0) {
            errors.push_back(where + "no ground at column " + std::to_string(p.x));
            continue;
        }
        if (s->anchor == Anchor::Sit && s->height() > kFrontDetailHeight + 1)
            errors.push_back(where + p.stamp + " is too tall for the ground line");
        if (s->anchor == Anchor::Drape) {
            stamps.draw(out.back, *s, left, top, air);
            continue;
        }
        const int bottom = s->anchor == Anchor::Sit ? top : top - 1;
        Image& layer = p.layer == "front" ? out.front : out.back;
        stamps.draw(layer, *s, left, bottom - s->height() + 1,
                    [&](int x, int y) { return p.layer == "front" || air(x, y); });
    }
    return out;
}

} // namespace terrain
