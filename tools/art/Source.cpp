/*
 * Turns line-based text into sprite blocks, glyphs and colour legends, and answers questions about
 * a parsed block. parseArtFile reads a file into memory and walks it by index, with a pointer to
 * the open sprite block that receives the settings until another sprite or a glyph begins. Keys it
 * doesn't know become parameters, which param, all, num, str and words read back later. The origin
 * stays text until resolveOrigin works it out from the finished block. Malformed lines are mostly
 * reported as Error with the file and line.
 */
#include "Source.hpp"

#include "common/Error.hpp"

#include <cmath>
#include <fstream>
#include <sstream>

namespace tools::art {

namespace {

// Runs of blanks count as one separator, and a blank line gives an empty list, so callers test for
// that before touching w[0].
std::vector<std::string> split(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

// Also takes off the '\r' of Windows line ends, which would otherwise make each painted row one
// character too wide.
std::string rstrip(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.pop_back();
    return s;
}

// stoi stops at the first character that isn't a digit, so "12px" would pass as 12 without the
// check on used. Empty and overflowing words make stoi throw and end in the same Error.
int toInt(const std::string& w, const std::string& where) {
    try {
        size_t used = 0;
        const int v = std::stoi(w, &used);
        if (used == w.size())
            return v;
    } catch (const std::exception&) {
    }
    throw Error(where + ": '" + w + "' is not a whole number");
}

// An empty line is no row, which is what ends a glyph's block.
bool isGlyphRow(const std::string& s) {
    return !s.empty() && s.find_first_not_of("x.") == std::string::npos;
}

} // namespace

std::string SpriteSource::where(int atLine) const {
    return file + ":" + std::to_string(atLine ? atLine : line) + " (" + name + ")";
}

// The first line with the key wins; use all for keys that may repeat. The pointer goes into params
// and is good only until that vector changes.
const Param* SpriteSource::param(const std::string& key) const {
    for (const auto& p : params)
        if (p.key == key)
            return &p;
    return nullptr;
}

std::vector<const Param*> SpriteSource::all(const std::string& key) const {
    std::vector<const Param*> out;
    for (const auto& p : params)
        if (p.key == key)
            out.push_back(&p);
    return out;
}

// A missing key and a key without words both give def. A word that is not a number throws, naming
// the parameter's own line rather than the block's.
double SpriteSource::num(const std::string& key, double def) const {
    const Param* p = param(key);
    if (!p || p->words.empty())
        return def;
    try {
        return std::stod(p->words[0]);
    } catch (const std::exception&) {
        throw Error(where(p->line) + ": " + key + " wants a number");
    }
}

std::string SpriteSource::str(const std::string& key, const std::string& def) const {
    const Param* p = param(key);
    return p && !p->words.empty() ? p->words[0] : def;
}

// Gives an empty list both for a missing key and for one without words; call param to tell them
// apart.
std::vector<std::string> SpriteSource::words(const std::string& key) const {
    const Param* p = param(key);
    return p ? p->words : std::vector<std::string>{};
}

void parseLegend(const std::string& path, std::map<char, std::string>& legend) {
    std::ifstream in(path);
    if (!in)
        throw Error("cannot read legend " + path);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        const auto w = split(line);
        // A line starting with '#' is a comment, so that character can't be given a colour in this
        // file.
        if (w.empty() || w[0][0] == '#')
            continue;
        if (w.size() < 2 || w[0].size() != 1)
            throw Error(path + ":" + std::to_string(n) + ": expected a character and a colour");
        // Adds to what the map already holds; a later line for the same character replaces the
        // earlier one.
        legend[w[0][0]] = w[1];
    }
}

void parseArtFile(const std::string& path, SourceSet& set) {
    std::ifstream in(path);
    if (!in)
        throw Error("cannot read " + path);
    // The whole file is read first because glyphs and frames consume the lines that follow them.
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);)
        lines.push_back(rstrip(l));

    std::map<char, std::string> fileLegend;
    SpriteSource* cur = nullptr;
    const auto here = [&](size_t i) { return path + ":" + std::to_string(i + 1); };

    for (size_t i = 0; i < lines.size(); ++i) {
        const auto w = split(lines[i]);
        if (w.empty() || w[0][0] == '#')
            continue;
        const std::string& key = w[0];
        const int ln = int(i + 1);

        // Inside a sprite block the entry is for that sprite alone. Outside one it goes to the
        // file's legend, which sprites copy when they start, so it reaches only the sprites below
        // it.
        if (key == "legend") {
            if (w.size() != 3 || w[1].size() != 1)
                throw Error(here(i) + ": legend wants a character and a colour name");
            (cur ? cur->legend : fileLegend)[w[1][0]] = w[2];
        } else if (key == "glyph") {
            if (w.size() != 2 || w[1].size() != 1)
                throw Error(here(i) + ": glyph wants one character");
            Glyph g;
            // Looks one line ahead, so i stops on the last row and the outer loop carries on with
            // the line after it.
            while (i + 1 < lines.size() && isGlyphRow(lines[i + 1]))
                g.rows.push_back(lines[++i]);
            if (g.rows.empty())
                throw Error(here(i) + ": glyph " + w[1] + " has no rows");
            set.glyphs[w[1]] = g;
            // Closes the open sprite block: a setting after a glyph is an error until the next
            // sprite line.
            cur = nullptr;
        } else if (key == "sprite") {
            if (w.size() != 2)
                throw Error(here(i) + ": sprite wants a name");
            set.sprites.emplace_back();
            // Taken afresh after each emplace_back, since growing the vector may move the blocks
            // and leave an old pointer dangling.
            cur = &set.sprites.back();
            cur->name = w[1];
            cur->file = path;
            cur->line = ln;
            cur->legend = fileLegend;
        } else if (!cur) {
            throw Error(here(i) + ": '" + key + "' outside a sprite block");
        } else if (key == "size") {
            if (w.size() != 3)
                throw Error(here(i) + ": size wants a width and a height");
            cur->w = toInt(w[1], here(i));
            cur->h = toInt(w[2], here(i));
        } else if (key == "density") {
            // A wrong word count becomes 0, which fails the range test. The test is written as a
            // negation so that NaN, for which both comparisons are false, is refused too.
            cur->density = w.size() == 2 ? std::stod(w[1]) : 0;
            if (!(cur->density >= 1 && cur->density <= 16))
                throw Error(here(i) + ": density wants a number from 1 to 16");
        } else if (key == "margin") {
            cur->margin = toInt(w.size() > 1 ? w[1] : "", here(i));
            if (cur->margin < 0)
                throw Error(here(i) + ": margin wants a whole number of 0 or more");
        } else if (key == "frames") {
            cur->frames = toInt(w.size() > 1 ? w[1] : "", here(i));
        } else if (key == "origin") {
            // Joins the words with single spaces and leaves them unparsed, since size, density and
            // margin may still follow and a named origin depends on them.
            cur->origin.clear();
            for (size_t k = 1; k < w.size(); ++k)
                cur->origin += (k > 1 ? " " : "") + w[k];
        } else if (key == "mask") {
            cur->mask = w.size() > 1 ? w[1] : "";
            // "mask shape" without a sprite name falls through to the second test and is refused
            // there.
            if (cur->mask == "shape" && w.size() > 2)
                cur->maskShape = w[2];
            else if (cur->mask != "alpha" && cur->mask != "box")
                throw Error(here(i) + ": mask is alpha, box or shape SPRITE");
        } else if (key == "file") {
            cur->hasFile = !(w.size() > 1 && w[1] == "none");
        } else if (key == "export") {
            cur->exported = !(w.size() > 1 && w[1] == "no");
        } else if (key == "recipe") {
            cur->recipe = w.size() > 1 ? w[1] : "";
        } else if (key == "frame") {
            // The size tells how many lines to take and how wide each must be, so it has to be
            // known by now.
            if (cur->w <= 0 || cur->h <= 0)
                throw Error(here(i) + ": give the size before the frames");
            PaintedFrame f;
            f.line = ln;
            if (w.size() >= 3 && (w[1] == "copy" || w[1] == "over")) {
                f.kind = w[1] == "copy" ? PaintedFrame::Kind::Copy : PaintedFrame::Kind::Over;
                // Counts from 0 and may only point backwards: with two frames painted, 0 and 1 are
                // valid. A frame can therefore never be based on itself or on a later one.
                f.base = toInt(w[2], here(i));
                if (f.base < 0 || f.base >= int(cur->painted.size()))
                    throw Error(here(i) + ": frame " + w[2] + " does not exist yet");
                if (w.size() == 6 && w[3] == "shift") {
                    f.dx = toInt(w[4], here(i));
                    f.dy = toInt(w[5], here(i));
                } else if (w.size() != 3) {
                    throw Error(here(i) + ": expected 'frame copy N [shift DX DY]'");
                }
            }
            // A copy has no rows of its own, while an "over" frame brings a full set like a plain
            // one.
            if (f.kind != PaintedFrame::Kind::Copy) {
                // Takes the next h lines as they are: a line starting with '#' is a pixel row
                // here, not a comment, and a blank line fails the width test.
                for (int r = 0; r < cur->h; ++r) {
                    if (++i >= lines.size())
                        throw Error(here(i - 1) + ": the frame ends early");
                    if (int(lines[i].size()) != cur->w)
                        throw Error(here(i) + ": row is " + std::to_string(lines[i].size()) +
                                    " wide, the sprite " + std::to_string(cur->w));
                    f.rows.push_back(lines[i]);
                }
            }
            cur->painted.push_back(std::move(f));
        } else {
            cur->params.push_back({key, {w.begin() + 1, w.end()}, ln});
        }
    }
}

// Two words are taken as plain numbers and not checked against the frame; otherwise the first word
// must be one of the names below.
void resolveOrigin(const SpriteSource& s, int& ox, int& oy) {
    const auto w = split(s.origin);
    if (w.size() == 2) {
        ox = toInt(w[0], s.where());
        oy = toInt(w[1], s.where());
        return;
    }
    const std::string o = w.empty() ? "" : w[0];
    const int fw = s.frameW(), fh = s.frameH(), cx = fw / 2, cy = fh / 2;
    static const std::map<std::string, std::pair<char, char>> named = {
        {"top-left", {'l', 't'}},     {"top-centre", {'c', 't'}},  {"top-right", {'r', 't'}},
        {"centre", {'c', 'c'}},       {"bottom-left", {'l', 'b'}}, {"bottom-centre", {'c', 'b'}},
        {"bottom-right", {'r', 'b'}}, {"centre-left", {'l', 'c'}}, {"centre-right", {'r', 'c'}},
    };
    auto it = named.find(o);
    if (it == named.end())
        throw Error(s.where() + ": unknown origin '" + s.origin + "'");
    // Right and bottom give the full size, one past the last pixel: 16 for a frame 16 wide. The
    // centre rounds down, so 15 gives 7.
    ox = it->second.first == 'l' ? 0 : it->second.first == 'c' ? cx : fw;
    oy = it->second.second == 't' ? 0 : it->second.second == 'c' ? cy : fh;
}

// From picture pixels back to frame pixels, less the margin on both sides: 68 wide at density 2
// with margin 1 is 34 - 2 = 32.
int SpriteSource::frameW() const {
    return static_cast<int>(std::lround(w / density)) - 2 * margin;
}

int SpriteSource::frameH() const {
    return static_cast<int>(std::lround(h / density)) - 2 * margin;
}

} // namespace tools::art
