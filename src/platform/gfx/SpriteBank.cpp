#include "platform/gfx/SpriteBank.hpp"

#include "platform/data/DataDir.hpp"

#include <SDL_image.h>
#include <SDL_thread.h>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

namespace md {

namespace fs = std::filesystem;

int Sprite::frameIndex(double frame) const {
    if (frames <= 1)
        return 0;
    const long f = static_cast<long>(std::floor(frame));
    const long n = frames;
    return static_cast<int>(((f % n) + n) % n);
}

namespace {

bool loadPixels(const std::string& path, int& w, int& h, std::vector<uint32_t>& out) {
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw)
        return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!rgba)
        return false;
    w = rgba->w, h = rgba->h;
    out.resize(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        std::memcpy(&out[size_t(y) * w], static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    size_t(w) * 4);
    SDL_FreeSurface(rgba);
    return true;
}

uint8_t alphaOf(uint32_t rgba) {
    // SDL_PIXELFORMAT_RGBA32 is byte order R, G, B, A whatever the endianness.
    return reinterpret_cast<const uint8_t*>(&rgba)[3];
}

Mask maskFromAlpha(const std::vector<uint32_t>& px, int stripW, int frameW, int frameH,
                   int frames) {
    Mask m;
    m.resize(frameW, frameH);
    for (int f = 0; f < frames; ++f)
        for (int j = 0; j < frameH; ++j)
            for (int i = 0; i < frameW; ++i)
                if (alphaOf(px[size_t(j) * stripW + f * frameW + i]) > 0)
                    m.set(i, j);
    return m;
}

} // namespace

namespace {

// One manifest entry, read before any picture is decoded.
struct Entry {
    nlohmann::json json;
    fs::path base;
    std::string fault; // a manifest that could not be read, in its place
};

struct Picture {
    bool ok = false;
    int w = 0, h = 0;
    std::vector<uint32_t> px;
};

// Inflating PNGs is most of a start's work before the window can open: spread
// it over a few threads, the results in the order asked for.
std::vector<Picture> decodeAll(const std::vector<std::string>& files) {
    std::vector<Picture> out(files.size());
    if (files.empty())
        return out;
    preparePictureDecoding();
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next.fetch_add(1)) < files.size();)
            out[i].ok = loadPixels(files[i], out[i].w, out[i].h, out[i].px);
        // SDL keeps its error text per thread, and only its own threads free it.
        SDL_TLSCleanup();
    };
    const size_t hw = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> threads;
    for (size_t t = 0, n = std::min({hw, size_t{4}, files.size()}); t < n; ++t)
        threads.emplace_back(work);
    for (auto& t : threads)
        t.join();
    return out;
}

std::string maskKindOf(const nlohmann::json& e) {
    return e.contains("mask") && e["mask"].is_string() ? e["mask"].get<std::string>() : "alpha";
}

bool maskIsFile(const std::string& kind) {
    return kind != "box" && kind != "alpha";
}

} // namespace

void preparePictureDecoding() {
    IMG_Init(IMG_INIT_PNG);
}

void SpriteBank::loadManifest(const std::string& path) {
    loadManifests({path});
}

void SpriteBank::loadManifests(const std::vector<std::string>& paths) {
    std::vector<Entry> entries;
    for (const std::string& path : paths) {
        std::ifstream in(path);
        nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        if (doc.is_discarded() || !doc.contains("sprites")) {
            entries.push_back({{}, {}, "unreadable manifest " + path});
            continue;
        }
        const fs::path base = fs::path(path).parent_path();
        for (auto& e : doc["sprites"])
            entries.push_back({std::move(e), base, {}});
    }
    // Every picture and mask file first, each decoded once and all at once.
    std::vector<std::string> files;
    std::vector<size_t> pictureOf(entries.size(), SIZE_MAX), maskOf(entries.size(), SIZE_MAX);
    for (size_t k = 0; k < entries.size(); ++k) {
        const auto& [e, base, fault] = entries[k];
        if (!fault.empty())
            continue;
        if (e.contains("file")) {
            pictureOf[k] = files.size();
            files.push_back((base / e.value("file", "")).string());
        }
        if (const std::string kind = maskKindOf(e); maskIsFile(kind)) {
            maskOf[k] = files.size();
            files.push_back((base / kind).string());
        }
    }
    std::vector<Picture> pictures = decodeAll(files);

    for (size_t k = 0; k < entries.size(); ++k) {
        if (!entries[k].fault.empty()) {
            errors_.push_back(entries[k].fault);
            continue;
        }
        const auto& e = entries[k].json;
        auto s = std::make_unique<Sprite>();
        s->name = e.value("name", "");
        const bool hasFile = pictureOf[k] != SIZE_MAX;
        s->file = hasFile ? files[pictureOf[k]] : std::string();
        s->frames = std::max(1, e.value("frames", 1));
        s->width = e.value("width", 0);
        s->height = e.value("height", 0);
        if (e.contains("origin")) {
            s->originX = e["origin"].at(0).get<int>();
            s->originY = e["origin"].at(1).get<int>();
        }
        int w = 0, h = 0;
        if (hasFile && pictures[pictureOf[k]].ok) {
            Picture& p = pictures[pictureOf[k]];
            w = p.w, h = p.h;
            s->pixels = std::move(p.px);
        } else {
            // A sprite with no file is a bare collision shape.
            if (hasFile)
                errors_.push_back("cannot load " + s->file);
            w = std::max(1, s->width) * s->frames, h = std::max(1, s->height);
            s->pixels.assign(size_t(w) * h, 0);
        }
        if (s->width <= 0)
            s->width = w / s->frames;
        if (s->height <= 0)
            s->height = h;
        if (w != s->stripWidth() || h != s->height) {
            errors_.push_back(s->name + ": image is " + std::to_string(w) + "x" +
                              std::to_string(h) + ", manifest says otherwise");
            s->pixels.resize(size_t(s->stripWidth()) * s->height, 0);
            w = s->stripWidth();
        }
        const std::string maskKind = maskKindOf(e);
        if (maskKind == "box") {
            s->mask = Mask::box(s->width, s->height, 0, 0);
        } else if (maskKind == "alpha") {
            s->mask = maskFromAlpha(s->pixels, w, s->width, s->height, s->frames);
        } else if (const Picture& m = pictures[maskOf[k]]; m.ok) {
            s->mask = maskFromAlpha(m.px, m.w, m.w, m.h, 1);
        } else {
            errors_.push_back("cannot load mask " + maskKind);
        }
        s->mask.originX = s->originX, s->mask.originY = s->originY;
        s->mask.computeBox();
        s->releasable = release_;
        const std::string name = s->name;
        const auto it = sprites_.insert_or_assign(name, std::move(s)).first;
        byName_[it->first] = it->second.get();
    }
    recent_.clear(); // a sprite replaced under its name is gone
}

const Sprite* SpriteBank::find(std::string_view name) const {
    auto& slot = recent_.slot(name);
    if (recent_.answers(slot, name))
        return slot.value;
    const auto it = byName_.find(name);
    if (it == byName_.end())
        return nullptr;
    slot = {name.data(), it->first, it->second};
    return it->second;
}

const Sprite& SpriteBank::get(std::string_view name) const {
    if (const Sprite* s = find(name))
        return *s;
    if (missingNames_.insert(std::string(name)).second)
        errors_.push_back("no sprite " + std::string(name));
    if (missing_.pixels.empty()) {
        missing_.name = "missing";
        missing_.width = missing_.height = 1;
        missing_.pixels.assign(1, 0);
        missing_.mask = Mask::box(1, 1, 0, 0);
        missing_.mask.set(0, 0, false);
        missing_.mask.computeBox();
    }
    return missing_;
}

std::vector<const Sprite*> SpriteBank::all() const {
    std::vector<const Sprite*> out;
    for (const auto& [_, s] : sprites_)
        out.push_back(s.get());
    return out;
}

void loadAllManifests(SpriteBank& bank, const std::string& dir) {
    std::vector<std::string> found;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file() && it->path().filename() == "sprites.json")
            found.push_back(it->path().string());
    std::sort(found.begin(), found.end());
    bank.loadManifests(found);
}

std::string assetDir() {
    return dataDir() + "/assets";
}

} // namespace md
