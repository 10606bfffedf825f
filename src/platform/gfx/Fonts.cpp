#include "platform/gfx/Fonts.hpp"

#include "platform/data/DataDir.hpp"

#include <SDL_ttf.h>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace md {

Fonts::Fonts() {
    ttfReady_ = TTF_WasInit() > 0 || TTF_Init() == 0;
}

Fonts::~Fonts() {
    for (auto& [_, f] : open_)
        if (f)
            TTF_CloseFont(f);
    // TTF stays initialised: other Fonts objects (tests make several) may share it.
}

std::string Fonts::fontDir() {
    return dataDir() + "/fonts";
}

void Fonts::define(std::string name, std::string file, double size) {
    defs_[std::move(name)] = Def{std::move(file), size};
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
    static const Def fallback{"DejaVuSans.ttf", 12};
    auto it = defs_.find(name);
    return it == defs_.end() ? fallback : it->second;
}

const std::string& Fonts::file(std::string_view name) const {
    return def(name).file;
}
double Fonts::size(std::string_view name) const {
    return def(name).size;
}

TTF_Font* Fonts::open(std::string_view name, int pixelSize) {
    if (!ttfReady_)
        return nullptr;
    pixelSize = std::max(1, pixelSize);
    const std::string& f = def(name).file;
    auto key = std::make_pair(f, pixelSize);
    auto it = open_.find(key);
    if (it != open_.end())
        return it->second;
    TTF_Font* font = TTF_OpenFont((fontDir() + "/" + f).c_str(), pixelSize);
    open_[key] = font;
    return font;
}

// Metrics come from the font rasterised at 8x its size and scaled back, so
// small world sizes still measure smoothly.
static constexpr int kMeasureScale = 8;

double Fonts::lineHeight(std::string_view font) {
    const double sz = size(font);
    if (TTF_Font* f = open(font, static_cast<int>(std::lround(sz * kMeasureScale))))
        return TTF_FontHeight(f) / double(kMeasureScale);
    return sz * 1.2;
}

double Fonts::lineWidth(std::string_view font, std::string_view text) {
    const double sz = size(font);
    if (text.empty())
        return 0;
    if (TTF_Font* f = open(font, static_cast<int>(std::lround(sz * kMeasureScale)))) {
        int w = 0, h = 0;
        if (TTF_SizeUTF8(f, std::string(text).c_str(), &w, &h) == 0)
            return w / double(kMeasureScale);
    }
    return sz * 0.6 * static_cast<double>(text.size());
}

std::vector<std::string> Fonts::lines(std::string_view font, std::string_view text, double wrap) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t hash = text.find('#', start);
        std::string_view para =
            text.substr(start, hash == std::string_view::npos ? text.npos : hash - start);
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
