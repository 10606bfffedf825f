#pragma once

#include "platform/gfx/Mask.hpp"
#include "platform/gfx/NameSlots.hpp"

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace md {

// One image: a horizontal strip of equal frames, an origin, and a collision mask.
struct Sprite {
    std::string name;
    std::string file; // absolute path of the strip
    int frames = 1;
    int width = 0, height = 0; // one frame
    int originX = 0, originY = 0;
    // The picture may be finer than the frame the rules measure (density:
    // picture pixels a frame pixel) and reach past it on every side (margin, in
    // frame pixels): room for a rim no collision feels, or for a button whose
    // pixels are the menu's own.
    double density = 1;
    int margin = 0;
    Mask mask;
    // RGBA8888 of the whole strip, row-major. A bank that lets them go (the
    // windowed game's) holds a picture of at most 256 colours as palette
    // indices instead, pixels empty, and drops either once the renderer holds
    // the texture.
    mutable std::vector<uint32_t> pixels;
    mutable std::vector<uint32_t> palette;
    mutable std::vector<uint8_t> indexed; // row-major, into palette
    bool releasable = false;
    // One frame of the picture, in its own pixels.
    int pictureWidth() const { return pictureSize(width); }
    int pictureHeight() const { return pictureSize(height); }
    int stripWidth() const { return pictureWidth() * frames; } // the picture's

    // The strip's RGBA8888, however it is held: whole, or rows y to y + rows - 1.
    void pictureInto(std::vector<uint32_t>& out) const;
    void rowsInto(int y, int rows, uint32_t* out) const;
    size_t pictureSize() const; // in pixels
    bool holdsPicture() const;
    void releasePicture() const;

    // Frame numbers wrap round the frame count, negative ones too.
    int frameIndex(double frame) const {
        if (frames <= 1)
            return 0;
        // The floor without the library call: every sprite drawn asks.
        const long whole = static_cast<long>(frame);
        const long f = whole - (frame < static_cast<double>(whole) ? 1 : 0);
        const long n = frames;
        return static_cast<int>(((f % n) + n) % n);
    }

private:
    int pictureSize(int frameSide) const {
        return static_cast<int>(std::lround((frameSide + 2 * margin) * density));
    }
};

// Every sprite the manifests name, loaded at start-up. A sprite whose file is
// missing or unreadable is kept as a transparent frame of its declared size, and
// the problem is listed in errors(), so a broken asset never stops the game.
class SpriteBank {
public:
    // Paths in a manifest are relative to its folder. The pictures of all the
    // manifests given are decoded together on a few threads; the sprites and
    // errors come out in the manifests' order all the same.
    void loadManifest(const std::string& path);
    void loadManifests(const std::vector<std::string>& paths);

    const Sprite* find(std::string_view name) const;
    // Like find, but a missing name gives an empty 1x1 sprite and records the error.
    const Sprite& get(std::string_view name) const;

    // Sprites loaded from now on drop their pixels once uploaded; masks stay.
    void releasePixelsOnUpload() { release_ = true; }

    const std::vector<std::string>& errors() const { return errors_; }
    std::vector<const Sprite*> all() const;

private:
    std::map<std::string, std::unique_ptr<Sprite>, std::less<>> sprites_;
    // Names are looked up many times a frame; a hash beats a walk of the tree.
    // The keys view the map's own.
    std::unordered_map<std::string_view, const Sprite*> byName_;
    mutable NameSlots<const Sprite*> recent_; // emptied when sprites are loaded
    mutable std::vector<std::string> errors_;
    mutable std::set<std::string, std::less<>> missingNames_;
    mutable Sprite missing_;
    bool release_ = false;
};

// The picture decoder's one-time set-up, done by the first decode unless done
// before: call it before decoding on a worker while another thread may decode.
void preparePictureDecoding();

// Loads every sprites.json under a folder, in path order.
void loadAllManifests(SpriteBank& bank, const std::string& dir);

// The folder the game's assets are read from: assets/ in the data folder.
std::string assetDir();

} // namespace md
