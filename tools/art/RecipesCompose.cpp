#include "Recipes.hpp"
#include "common/Error.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace tools::art {

namespace {

// "all", "3", "2-5" or "1,4,6": the frames a compose line applies to.
bool inFrames(const std::string& frameList, int f, const std::string& where) {
    if (frameList == "all")
        return true;
    std::istringstream in(frameList);
    for (std::string part; std::getline(in, part, ',');) {
        const auto dash = part.find('-');
        try {
            const int a = std::stoi(part.substr(0, dash));
            const int b = dash == std::string::npos ? a : std::stoi(part.substr(dash + 1));
            if (f >= a && f <= b)
                return true;
        } catch (const std::exception&) {
            throw Error(where + ": bad frame list '" + frameList + "'");
        }
    }
    return false;
}

// A frame number, or "f" / "f+K" for "the frame being made, plus K".
int frameOf(const std::string& w, int f) {
    if (w[0] != 'f')
        return std::stoi(w);
    return w.size() > 1 ? f + std::stoi(w.substr(1)) : f;
}

void drawSprite(Image& img, const Built& b, int frame, int x, int y) {
    const int n = int(b.frames.size());
    // The origin is in frame pixels; the picture may reach past the frame.
    const auto px = [&](int o) {
        return static_cast<int>(std::lround((o + b.margin) * b.density));
    };
    img.draw(b.frames[size_t(((frame % n) + n) % n)], x - px(b.ox), y - px(b.oy));
}

} // namespace

// Compose: builds frames out of other sprites and a few strokes, line by line:
//   draw FRAMES SPRITE FRAME X Y   (X, Y is where the drawn sprite's origin goes)
//   pixel FRAMES COLOUR X Y
//   line FRAMES COLOUR X1 Y1 X2 Y2
//   rect FRAMES COLOUR X1 Y1 X2 Y2 (filled, inclusive)
//   outline FRAMES COLOUR          (rings everything drawn so far)
std::vector<Image> recipeCompose(const SpriteSource& s, Library& lib) {
    std::vector<Image> out;
    for (int f = 0; f < frameCount(s); ++f) {
        Image img(s.w, s.h);
        for (const Param& p : s.params) {
            const auto& w = p.words;
            const std::string where = s.where(p.line);
            if (p.key != "draw" && p.key != "pixel" && p.key != "line" && p.key != "rect" &&
                p.key != "outline")
                continue;
            if (w.empty())
                throw Error(where + ": " + p.key + " wants a frame list");
            if (!inFrames(w[0], f, where))
                continue;
            auto num = [&](size_t i) {
                if (i >= w.size())
                    throw Error(where + ": " + p.key + " is missing a value");
                return std::stoi(w[i]);
            };
            if (p.key == "draw") {
                const Built& b = lib.need(w.at(1), where);
                drawSprite(img, b, frameOf(w.at(2), f), num(3), num(4));
            } else if (p.key == "pixel") {
                img.set(num(2), num(3), lib.colour(s, w.at(1), p.line));
            } else if (p.key == "line") {
                const Rgba c = lib.colour(s, w.at(1), p.line);
                const int x1 = num(2), y1 = num(3), x2 = num(4), y2 = num(5);
                const int steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
                for (int i = 0; i <= steps; ++i) {
                    const double t = steps ? double(i) / steps : 0;
                    img.set(int(std::lround(x1 + (x2 - x1) * t)),
                            int(std::lround(y1 + (y2 - y1) * t)), c);
                }
            } else if (p.key == "rect") {
                const Rgba c = lib.colour(s, w.at(1), p.line);
                for (int y = num(3); y <= num(5); ++y)
                    for (int x = num(2); x <= num(4); ++x)
                        img.set(x, y, c);
            } else {
                img = ringed(img, lib.colour(s, w.at(1), p.line));
            }
        }
        out.push_back(std::move(img));
    }
    return out;
}

// Crop: a window of another sprite's frame (the menu's backdrops are the left part
// of the run's first tiles, so the menu and the run's first frame agree).
std::vector<Image> recipeCrop(const SpriteSource& s, Library& lib) {
    const auto w = s.words("from");
    if (w.size() != 4)
        throw Error(s.where() + ": from wants SPRITE FRAME X Y");
    const Built& b = lib.need(w[0], s.where());
    const int frame = std::stoi(w[1]);
    if (frame < 0 || frame >= int(b.frames.size()))
        throw Error(s.where() + ": " + w[0] + " has no frame " + w[1]);
    return {b.frames[size_t(frame)].crop(std::stoi(w[2]), std::stoi(w[3]), s.w, s.h)};
}

} // namespace tools::art
