#include "platform/gfx/Fonts.hpp"

#include "platform/data/DataDir.hpp"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

namespace md {

std::u32string codePoints(std::string_view s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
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
        i += ok ? size_t(n) + 1 : 1;
    }
    return out;
}

const PixelFace::Glyph& PixelFace::glyph(char32_t c) const {
    static const Glyph none{};
    if (auto it = glyphs.find(c); it != glyphs.end())
        return it->second;
    if (auto it = glyphs.find(U'?'); it != glyphs.end())
        return it->second;
    return none;
}

int PixelFace::width(std::u32string_view text) const {
    int w = 0;
    for (char32_t c : text)
        w += glyph(c).width + gap;
    return text.empty() ? 0 : w - gap;
}

std::string Fonts::fontDir() {
    return dataDir() + "/fonts";
}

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

const Fonts::Def& Fonts::def(std::string_view name) const {
    static const Def fallback{"regular", 10};
    auto it = defs_.find(name);
    return it == defs_.end() ? fallback : it->second;
}

double Fonts::size(std::string_view name) const {
    return def(name).size;
}

const PixelFace& Fonts::face(std::string_view name) {
    const std::string& f = def(name).face;
    if (auto it = faces_.find(f); it != faces_.end())
        return it->second;
    PixelFace& face = faces_[f];
    face.name = f;
    std::ifstream in(fontDir() + "/" + f + ".json");
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        return face;
    face.size = doc.value("size", 0);
    face.ascent = doc.value("ascent", 0);
    face.descent = doc.value("descent", 0);
    face.gap = doc.value("gap", 1);
    face.image = fontDir() + "/" + doc.value("image", f + ".png");
    if (doc.contains("glyphs") && doc["glyphs"].is_array())
        for (const auto& g : doc["glyphs"])
            if (g.is_array() && g.size() == 3)
                face.glyphs[g[0].get<char32_t>()] = {g[1].get<int>(), g[2].get<int>()};
    return face;
}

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
    while (start <= text.size()) {
        size_t hash = text.find('#', start);
        while (hash != std::string_view::npos && hash > start && text[hash - 1] == '\\')
            hash = text.find('#', hash + 1);
        std::string plain(
            text.substr(start, hash == std::string_view::npos ? text.npos : hash - start));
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
    const double step = lineSep > 0 ? lineSep : lineHeight(font);
    s.height = ls.empty() ? 0 : step * double(ls.size() - 1) + lineHeight(font);
    return s;
}

} // namespace md
