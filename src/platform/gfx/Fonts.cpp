/*
 * Turns font names into pixel faces and measures and breaks text with them. A name leads through
 * defs_ to a face and a size, and face() reads the face's JSON description on first use and keeps
 * it in faces_. Widths are added up in font pixels, then scaled to world units by pixel().
 * measure() builds on lines(), which builds on lineWidth(), so wrapping and measuring agree.
 */
#include "platform/gfx/Fonts.hpp"

#include "platform/data/DataDir.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace md {

std::u32string codePoints(std::string_view s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte tells how many bytes follow, and -1 marks one that cannot start a
        // character. For the bytes C3 A9, n is 1 and c starts as 3; the next byte's low six bits,
        // 29 in hex, make it E9.
        const int n = b < 0x80         ? 0
                      : (b >> 5) == 6  ? 1
                      : (b >> 4) == 14 ? 2
                      : (b >> 3) == 30 ? 3
                                       : -1;
        char32_t c = n == 0 ? b : n == 1 ? b & 0x1f : n == 2 ? b & 0x0f : b & 0x07;
        bool ok = n >= 0;
        for (int k = 1; ok && k <= n; ++k) {
            if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) >> 6) != 2)
                ok = false;
            else
                c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
        }
        out.push_back(ok ? c : U'\uFFFD');
        // After a fault only one byte is skipped, so a good character right behind a broken one is
        // still read.
        i += ok ? size_t(n) + 1 : 1;
    }
    return out;
}

// Without even a "?", the glyph is an empty cell of width 0, so callers need no check of their
// own.
const PixelFace::Glyph& PixelFace::glyph(char32_t c) const {
    static const Glyph none{};
    if (auto it = glyphs.find(c); it != glyphs.end())
        return it->second;
    if (auto it = glyphs.find(U'?'); it != glyphs.end())
        return it->second;
    return none;
}

// The gap is added after each glyph and the last one taken off again: widths 5 and 3 with a gap of
// 1 give 9. Empty text must be 0, not minus the gap.
int PixelFace::width(std::u32string_view text) const {
    int w = 0;
    for (char32_t c : text)
        w += glyph(c).width + gap;
    return text.empty() ? 0 : w - gap;
}

std::string Fonts::fontDir() {
    return dataDir() + "/fonts";
}

// Defining a name again replaces its face and size. The key stays, so views given out by name()
// still hold.
void Fonts::define(std::string name, std::string face, double size) {
    defs_[std::move(name)] = Def{std::move(face), size};
}

bool Fonts::has(std::string_view name) const {
    return defs_.find(name) != defs_.end();
}

std::string_view Fonts::name(std::string_view name) {
    if (auto it = defs_.find(name); it != defs_.end())
        return it->first;
    return *unknown_.emplace(name).first;
}

// A name that was never defined is measured as the "regular" face at size 10.
const Fonts::Def& Fonts::def(std::string_view name) const {
    static const Def fallback{"regular", 10};
    auto it = defs_.find(name);
    return it == defs_.end() ? fallback : it->second;
}

double Fonts::size(std::string_view name) const {
    return def(name).size;
}

namespace {

int whole(const nlohmann::json& doc, const char* key, int def) {
    const auto it = doc.find(key);
    return it != doc.end() && it->is_number_integer() ? it->get<int>() : def;
}

// Reads the face's description; a fault leaves the face without glyphs.
void readFace(PixelFace& face, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        face.fault = "cannot read the font " + path;
        return;
    }
    // Parsing is told not to throw; broken JSON comes back as a discarded value, caught below.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    const auto glyphs = doc.is_object() ? doc.find("glyphs") : doc.end();
    if (doc.is_discarded() || !doc.is_object() || glyphs == doc.end() || !glyphs->is_array()) {
        face.fault = "the font " + path + " is damaged (not a font description)";
        return;
    }
    face.size = whole(doc, "size", 0);
    face.ascent = whole(doc, "ascent", 0);
    face.descent = whole(doc, "descent", 0);
    face.gap = whole(doc, "gap", 1);
    const auto image = doc.find("image");
    // The picture is looked for beside the description, under the face's own name if none is
    // given. So face.name must be set before this runs.
    face.image =
        std::filesystem::path(path).parent_path().string() + "/" +
        (image != doc.end() && image->is_string() ? image->get<std::string>() : face.name + ".png");
    for (const auto& g : *glyphs) {
        const bool whole3 = g.is_array() && g.size() == 3 && g[0].is_number_unsigned() &&
                            g[1].is_number_integer() && g[2].is_number_integer();
        // The types are tested first, because get() throws on a value that is not a number.
        if (!whole3 || g[0].get<uint64_t>() > 0x10FFFF || g[1].get<int>() < 0 ||
            g[2].get<int>() < 0) {
            face.fault = "the font " + path + " is damaged (a glyph is not three whole numbers)";
            // Glyphs read before the bad one are dropped too, so the face is not left half filled.
            face.glyphs.clear();
            return;
        }
        face.glyphs[g[0].get<char32_t>()] = {g[1].get<int>(), g[2].get<int>()};
    }
    if (face.size < 1 || face.lineHeight() < 1 || face.glyphs.empty())
        face.fault = "the font " + path + " is damaged (no size, line height or glyphs)";
}

} // namespace

// Fonts with the same face share one entry. A face that failed is kept with its fault, so its file
// is not read again at each use. Map entries do not move, so the reference outlasts later reads.
const PixelFace& Fonts::face(std::string_view name) {
    const std::string& f = def(name).face;
    if (auto it = faces_.find(f); it != faces_.end())
        return it->second;
    PixelFace& face = faces_[f];
    face.name = f;
    readFace(face, fontDir() + "/" + f + ".json");
    return face;
}

std::vector<std::string> Fonts::problems() {
    std::vector<std::string> out;
    std::set<std::string, std::less<>> seen;
    for (const auto& [name, d] : defs_) {
        // Several fonts may use one face; it is checked and reported once.
        if (!seen.insert(d.face).second)
            continue;
        const PixelFace& f = face(name);
        // The picture is looked at only when the description is good, as its path and cells come
        // from there.
        std::string why = f.fault.empty() ? atlasProblem(f) : f.fault;
        if (!why.empty())
            out.push_back(std::move(why));
    }
    return out;
}

// A font of size 16 on a face of size 8 has pixels of 2 world units. A face that could not be read
// has size 0, and 1 stands in to avoid dividing by it.
double Fonts::pixel(std::string_view font) {
    const PixelFace& f = face(font);
    return f.size > 0 ? size(font) / f.size : 1;
}

double Fonts::lineHeight(std::string_view font) {
    return face(font).lineHeight() * pixel(font);
}

double Fonts::lineWidth(std::string_view font, std::string_view text) {
    return face(font).width(codePoints(text)) * pixel(font);
}

std::vector<std::string> Fonts::lines(std::string_view font, std::string_view text, double wrap) {
    std::vector<std::string> out;
    size_t start = 0;
    // The end of the text counts as a start, so empty text gives one empty line and "a#" gives "a"
    // and an empty line.
    while (start <= text.size()) {
        size_t hash = text.find('#', start);
        // The test against start also keeps a "#" at the very beginning from looking at a
        // character before the text.
        while (hash != std::string_view::npos && hash > start && text[hash - 1] == '\\')
            hash = text.find('#', hash + 1);
        std::string plain(
            text.substr(start, hash == std::string_view::npos ? text.npos : hash - start));
        // The backslashes go before measuring, so they take up no width.
        for (size_t at; (at = plain.find("\\#")) != std::string::npos;)
            plain.erase(at, 1);
        const std::string_view para = plain;
        if (wrap <= 0 || lineWidth(font, para) <= wrap) {
            out.emplace_back(para);
        } else {
            std::string line;
            size_t i = 0;
            while (i <= para.size()) {
                size_t sp = para.find(' ', i);
                std::string_view word = para.substr(i, sp == para.npos ? para.npos : sp - i);
                std::string trial =
                    line.empty() ? std::string(word) : line + " " + std::string(word);
                // Words are added while the line still fits. If n characters measure 5n - 1, "aa
                // bb cc" with a wrap of 30 breaks after "aa bb" (24), since all three words need
                // 39. A word too wide by itself is not cut: an empty line takes it whole.
                if (!line.empty() && lineWidth(font, trial) > wrap) {
                    out.push_back(line);
                    line = std::string(word);
                } else {
                    line = trial;
                }
                if (sp == para.npos)
                    break;
                i = sp + 1;
            }
            out.push_back(line);
        }
        if (hash == std::string_view::npos)
            break;
        start = hash + 1;
    }
    return out;
}

TextSize Fonts::measure(std::string_view font, std::string_view text, double lineSep, double wrap) {
    const auto ls = lines(font, text, wrap);
    TextSize s;
    for (const auto& l : ls)
        s.width = std::max(s.width, lineWidth(font, l));
    // The separation counts between line tops and the last line adds its full height: three lines
    // of height 10 set 12 apart measure 34.
    const double step = lineSep > 0 ? lineSep : lineHeight(font);
    s.height = ls.empty() ? 0 : step * double(ls.size() - 1) + lineHeight(font);
    return s;
}

// "a#b" becomes "a\#b", which lines() turns back into "a#b" on a single line.
std::string literalText(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '#')
            out += '\\';
        out += c;
    }
    return out;
}

} // namespace md
