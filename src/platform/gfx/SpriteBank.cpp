#include "platform/gfx/SpriteBank.hpp"

#include "platform/data/DataDir.hpp"
#include "platform/runtime/Workers.hpp"

#include <SDL_image.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace md {

namespace fs = std::filesystem;

void Sprite::pictureInto(std::vector<uint32_t>& out) const {
    out.resize(pictureSize());
    if (!out.empty())
        rowsInto(0, pictureHeight(), out.data());
}

// Rows span the whole strip: three 16-pixel frames make rows of 48, so y = 2 starts at pixel 96.
// The caller keeps y and rows inside a picture still held.
void Sprite::rowsInto(int y, int rows, uint32_t* out) const {
    const size_t from = size_t(y) * size_t(stripWidth()), n = size_t(rows) * size_t(stripWidth());
    if (!pixels.empty()) {
        std::copy_n(pixels.begin() + std::ptrdiff_t(from), n, out);
        return;
    }
    for (size_t i = 0; i < n; ++i)
        out[i] = palette[indexed[from + i]];
}

size_t Sprite::pictureSize() const {
    return pixels.empty() ? indexed.size() : pixels.size();
}

bool Sprite::holdsPicture() const {
    return !pixels.empty() || !indexed.empty();
}

// Swapping with an empty vector gives the memory back, which clear() would not.
void Sprite::releasePicture() const {
    std::vector<uint32_t>().swap(pixels);
    std::vector<uint32_t>().swap(palette);
    std::vector<uint8_t>().swap(indexed);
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
    // Copied row by row, because the surface's pitch may be wider than w * 4 bytes.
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

// One mask serves all frames: a pixel is solid if it shows in any of them. With 16-pixel frames,
// pixel 3 of frame 2 is read at strip column 35.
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

// What one entry becomes: its sprite and the faults found making it.
struct Made {
    std::unique_ptr<Sprite> sprite;
    std::vector<std::string> errors;
};

// SDL shares one pixel format object among the surfaces of a format, counted
// under a spin lock of its own that the thread checker cannot see: a format
// made on one worker and freed on another looked to it like a race. Held here
// over the threaded load, the formats PNGs decode to are made and freed on the
// loading thread only.
class HeldPixelFormats {
public:
    HeldPixelFormats()
        : held_{SDL_AllocFormat(SDL_PIXELFORMAT_RGBA32), SDL_AllocFormat(SDL_PIXELFORMAT_RGB24)} {}
    ~HeldPixelFormats() {
        for (SDL_PixelFormat* f : held_)
            if (f)
                SDL_FreeFormat(f);
    }
    HeldPixelFormats(const HeldPixelFormats&) = delete;
    HeldPixelFormats& operator=(const HeldPixelFormats&) = delete;

private:
    std::array<SDL_PixelFormat*, 2> held_;
};

std::string entryName(const nlohmann::json& e) {
    if (e.is_object() && e.contains("name") && e["name"].is_string())
        return e["name"].get<std::string>();
    return "a sprite with no name";
}

// A missing or non-text mask means alpha; any word but box or alpha is later taken as a picture's
// path.
std::string maskKindOf(const nlohmann::json& e) {
    return e.contains("mask") && e["mask"].is_string() ? e["mask"].get<std::string>() : "alpha";
}

// Pixel art has few colours: a picture of at most 256 is held as one byte a
// pixel until it is uploaded, a quarter of its size. False when it has more.
bool toPalette(const std::vector<uint32_t>& px, std::vector<uint32_t>& palette,
               std::vector<uint8_t>& indexed) {
    // Open addressing over a table four times the largest palette; slot 0 of
    // `used` marks an empty slot.
    constexpr size_t kSlots = 1024;
    std::vector<uint32_t> colours(kSlots);
    // Palette index plus one, so that 0 can mean empty; index 255 is stored as 256, which needs
    // more than a byte.
    std::vector<uint16_t> used(kSlots, 0);
    palette.clear();
    indexed.resize(px.size());
    uint32_t last = 0;
    uint8_t lastIndex = 0;
    bool haveLast = false;
    for (size_t i = 0; i < px.size(); ++i) {
        const uint32_t c = px[i];
        if (!haveLast || c != last) {
            // The top 10 bits of the 32-bit product, 0 to 1023, match kSlots. Probing ends because
            // at most 256 of the 1024 slots fill.
            size_t slot = (c * 2654435761u) >> 22;
            while (used[slot] && colours[slot] != c)
                slot = (slot + 1) % kSlots;
            if (!used[slot]) {
                // The 257th colour gives up with palette and indexed part filled; makeSprite
                // clears them.
                if (palette.size() == 256)
                    return false;
                palette.push_back(c);
                colours[slot] = c;
                used[slot] = static_cast<uint16_t>(palette.size());
            }
            last = c, lastIndex = static_cast<uint8_t>(used[slot] - 1), haveLast = true;
        }
        indexed[i] = lastIndex;
    }
    return true;
}

} // namespace

void preparePictureDecoding() {
    IMG_Init(IMG_INIT_PNG);
}

void SpriteBank::loadManifest(const std::string& path) {
    loadManifests({path});
}

namespace {

std::unique_ptr<Sprite> makeSprite(const nlohmann::json& e, const fs::path& base, bool release,
                                   std::vector<std::string>& errors) {
    auto s = std::make_unique<Sprite>();
    s->name = e.value("name", "");
    const bool hasFile = e.contains("file");
    s->file = hasFile ? (base / e.value("file", "")).string() : std::string();
    s->frames = std::max(1, e.value("frames", 1));
    s->width = e.value("width", 0);
    s->height = e.value("height", 0);
    if (e.contains("origin")) {
        s->originX = e["origin"].at(0).get<int>();
        s->originY = e["origin"].at(1).get<int>();
    }
    s->density = e.value("density", 1.0);
    s->margin = e.value("margin", 0);
    if (!(s->density >= 1 && s->density <= 16) || s->margin < 0 || s->margin > 64) {
        errors.push_back(s->name + ": density or margin out of range");
        s->density = 1, s->margin = 0;
    }
    int w = 0, h = 0;
    if (!hasFile || !loadPixels(s->file, w, h, s->pixels)) {
        // A sprite with no file is a bare collision shape.
        if (hasFile)
            errors.push_back("cannot load " + s->file);
        w = std::max(1, s->width) * s->frames, h = std::max(1, s->height);
        s->density = 1, s->margin = 0;
        s->pixels.assign(size_t(w) * h, 0);
    }
    if (s->width <= 0)
        s->width =
            static_cast<int>(std::lround(double(w) / s->frames / s->density)) - 2 * s->margin;
    if (s->height <= 0)
        s->height = static_cast<int>(std::lround(h / s->density)) - 2 * s->margin;
    const bool whole =
        std::fabs((s->width + 2 * s->margin) * s->density - s->pictureWidth()) < 1e-6 &&
        std::fabs((s->height + 2 * s->margin) * s->density - s->pictureHeight()) < 1e-6;
    if (!whole) {
        errors.push_back(s->name + ": its density makes no whole picture of its frame");
        s->density = 1;
    }
    if (w != s->stripWidth() || h != s->pictureHeight()) {
        errors.push_back(s->name + ": image is " + std::to_string(w) + "x" + std::to_string(h) +
                         ", manifest says otherwise");
        s->pixels.assign(size_t(s->stripWidth()) * size_t(s->pictureHeight()), 0);
        w = s->stripWidth();
    }
    const std::string maskKind = maskKindOf(e);
    if (maskKind == "box") {
        s->mask = Mask::box(s->width, s->height, 0, 0);
    } else if (maskKind == "alpha" && (s->density != 1 || s->margin != 0)) {
        // The picture is not the frame: its alpha is not the shape.
        errors.push_back(s->name + ": a finer or wider picture needs a mask of its own");
        s->mask = Mask::box(s->width, s->height, 0, 0);
    } else if (maskKind == "alpha") {
        s->mask = maskFromAlpha(s->pixels, w, s->width, s->height, s->frames);
    } else {
        std::vector<uint32_t> mp;
        int mw = 0, mh = 0;
        if (loadPixels((base / maskKind).string(), mw, mh, mp))
            s->mask = maskFromAlpha(mp, mw, mw, mh, 1);
        else
            errors.push_back("cannot load mask " + maskKind);
    }
    s->mask.originX = s->originX, s->mask.originY = s->originY;
    s->mask.computeBox();
    s->releasable = release;
    // Nothing but the upload reads a windowed bank's pictures.
    if (release && toPalette(s->pixels, s->palette, s->indexed))
        std::vector<uint32_t>().swap(s->pixels);
    else
        s->palette.clear(), s->indexed.clear();
    return s;
}

} // namespace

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
    preparePictureDecoding();
    const HeldPixelFormats formats;
    std::vector<Made> made(entries.size());
    // Inflating PNGs is most of a start's work before the window can open.
    forEachOnWorkers(entries.size(), [&](size_t k) {
        if (!entries[k].fault.empty())
            return;
        // A field of the wrong kind is a broken asset like any other, not a stop.
        try {
            made[k].sprite = makeSprite(entries[k].json, entries[k].base, release_, made[k].errors);
        } catch (const nlohmann::json::exception& e) {
            made[k].sprite.reset();
            made[k].errors.push_back(entryName(entries[k].json) + ": unreadable entry (" +
                                     e.what() + ")");
        }
    });
    // Faults and sprites in the manifests' order, whatever order the threads took.
    for (size_t k = 0; k < entries.size(); ++k) {
        if (!entries[k].fault.empty())
            errors_.push_back(entries[k].fault);
        for (std::string& e : made[k].errors)
            errors_.push_back(std::move(e));
        if (auto& s = made[k].sprite) {
            const std::string name = s->name;
            const auto it = sprites_.insert_or_assign(name, std::move(s)).first;
            byName_[it->first] = it->second.get();
        }
    }
    recent_.clear(); // a sprite replaced under its name is gone
}

// Writes the cache although const, so two threads must not call it at once.
const Sprite* SpriteBank::find(std::string_view name) const {
    auto& slot = recent_.slot(name);
    if (recent_.answers(slot, name))
        return slot.value;
    const auto it = byName_.find(name);
    if (it == byName_.end())
        return nullptr;
    // Keeps the map's key, not the caller's text, whose characters may change under the same
    // address.
    slot = {name.data(), it->first, it->second};
    return it->second;
}

const Sprite& SpriteBank::get(std::string_view name) const {
    if (const Sprite* s = find(name))
        return *s;
    // The insert succeeds just the first time, so a missing name asked for every frame is listed
    // once.
    if (missingNames_.insert(std::string(name)).second)
        errors_.push_back("no sprite " + std::string(name));
    if (missing_.pixels.empty()) {
        missing_.name = "missing";
        missing_.width = missing_.height = 1;
        missing_.pixels.assign(1, 0);
        missing_.mask = Mask::box(1, 1, 0, 0);
        // Clearing the one pixel makes the shape hit nothing; its box must be worked out again
        // afterwards.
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
    // With an error code, a missing folder yields no manifests instead of throwing.
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file() && it->path().filename() == "sprites.json")
            found.push_back(it->path().string());
    // Folder walks have no fixed order; sorting settles which sprite wins when two manifests share
    // a name.
    std::sort(found.begin(), found.end());
    bank.loadManifests(found);
}

std::string assetDir() {
    return dataDir() + "/assets";
}

} // namespace md
