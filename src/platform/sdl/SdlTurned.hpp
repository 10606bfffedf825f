#pragma once

#include <SDL.h>
#include <map>
#include <tuple>
#include <vector>

namespace md {

// A part of a texture turned and scaled at its own resolution.
struct Turn {
    SDL_Texture* texture = nullptr;
    SDL_Rect src{};
    double pivotX = 0, pivotY = 0; // texels from src's top left
    double sx = 1, sy = 1;         // scale in texels; negative mirrors
    double degrees = 0;            // counter-clockwise
    int enlarge = 1;               // output pixels a turned texel covers
    SDL_FPoint at{};               // where the pivot lands, output pixels
    SDL_Color mod{255, 255, 255, 255};
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
};

// The turned picture is made a texel a pixel, by hand (so that every renderer
// samples alike), then copied out enlarged by a whole factor: every pixel it
// shows is enlarge x enlarge output pixels, at every angle and in every frame, and
// a renderer without a GPU turns a few thousand texels rather than the whole
// enlarged picture. A texture's texels are read back once, the first time it is
// turned; the textures turned are the renderer's sprites, which live as long as it.
class TurnedCopies {
public:
    // A software renderer's scaled copy rounds its step (a row of 7 among rows
    // of 8): there the enlarging is done by hand and copied one to one.
    TurnedCopies(SDL_Renderer* r, bool software) : r_(r), software_(software) {}
    ~TurnedCopies();
    TurnedCopies(const TurnedCopies&) = delete;
    TurnedCopies& operator=(const TurnedCopies&) = delete;

    // Draws into the current target, clipped to clip when given; false when no
    // small target was to be had.
    bool draw(const Turn& t, const SDL_Rect* clip);
    // The targets are used again from the first the next frame.
    void endFrame() { next_ = 0, nextUpload_ = 0; }

    // The turned picture's size and where the pivot falls in it, in texels.
    struct Frame {
        int w = 0, h = 0;
        int pivotX = 0, pivotY = 0;
    };
    static Frame frameOf(const Turn& t);
    // The texel of src that the turned picture's pixel (x, y) shows, or false
    // when it falls outside: the inverse of the turn, sampled at pixel centres.
    static bool source(const Turn& t, const Frame& f, int x, int y, int& u, int& v);

    // A picture already turned, frame.w x frame.h ARGB pixels, put out as draw()
    // puts its own (t's texture and src unused).
    bool put(const std::vector<Uint32>& pixels, const Frame& frame, const Turn& t,
             const SDL_Rect* clip);

private:
    struct Target {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
    };
    SDL_Texture* target(int w, int h);
    const std::vector<Uint32>* texels(const Turn& t);
    static std::vector<Uint32> turn(const std::vector<Uint32>& src, const Turn& t, const Frame& f);
    bool copyOut(SDL_Texture* small, const Frame& f, const Turn& t);
    // Enlarged by hand into a texture of the pool, copied one to one.
    bool putEnlarged(const std::vector<Uint32>& pixels, const Frame& f, const Turn& t);
    SDL_Texture* upload(const std::vector<Uint32>& pixels, int w, int h);

    SDL_Renderer* r_;
    bool software_;
    std::vector<Target> targets_, uploads_;
    std::vector<Uint32> big_;
    using Key = std::tuple<SDL_Texture*, int, int, int, int>;
    std::map<Key, std::vector<Uint32>> sources_;
    size_t next_ = 0, nextUpload_ = 0;
};

} // namespace md
