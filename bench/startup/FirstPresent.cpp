// Preloaded into the game and the baseline alike (LD_PRELOAD), so both are
// timed at the same place without either knowing: the moment SDL_RenderPresent
// returns for the frame that counts, written to FIRST_PRESENT_FILE as
// "nanoseconds-of-the-real-time-clock present-number".
//
// Which frame counts: the Nth present (FIRST_PRESENT_COUNT, default 1), or with
// FIRST_PRESENT_DRAWN set the first one that shows something: something was
// drawn into the window since the last present (a copy, geometry or a filled
// rectangle with no target texture), and three rows of the frame (a quarter,
// half and three quarters down), read back before the present, hold more than
// eight colours. The start-up frame, presented before anything is drawn, holds
// whatever the new buffer held; the menu's frame passes both. Every present is read
// back in both modes, so the game and the baseline pay for the check alike.
//
// With FIRST_PRESENT_MAPS set, /proc/self/maps is copied there at that moment
// (the files the program had mapped, for the cold start); with
// FIRST_PRESENT_EXIT set the program then ends at once. FIRST_PRESENT_SHOT names
// a BMP file the counted frame is saved in (a look at what was timed; the saving
// is timed too, so not for measuring).
#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <set>
#include <unistd.h>
#include <vector>

namespace {

// More than eight colours in three rows of the frame: a blank frame holds one,
// and the undefined pixels of a window being resized hold one or two more; the
// menu's scenery holds dozens.
bool showsSomething(SDL_Renderer* r) {
    int w = 0, h = 0;
    if (SDL_GetRenderTarget(r) || SDL_GetRendererOutputSize(r, &w, &h) != 0 || w <= 0 || h <= 0)
        return false;
    std::vector<Uint32> row(static_cast<size_t>(w));
    std::set<Uint32> colours;
    for (int y : {h / 4, h / 2, 3 * h / 4}) {
        const SDL_Rect line{0, y, w, 1};
        if (SDL_RenderReadPixels(r, &line, SDL_PIXELFORMAT_RGBA32, row.data(), w * 4) != 0)
            return false;
        colours.insert(row.begin(), row.end());
        if (colours.size() > 8)
            return true;
    }
    return false;
}

// The whole frame as a BMP file, to see what was timed.
void saveFrame(SDL_Renderer* r, const char* to) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(r, &w, &h) != 0)
        return;
    if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32)) {
        if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0)
            SDL_SaveBMP(s, to);
        SDL_FreeSurface(s);
    }
}

void copyMaps(const char* to) {
    FILE* in = std::fopen("/proc/self/maps", "r");
    FILE* out = in ? std::fopen(to, "w") : nullptr;
    char buf[4096];
    for (size_t n; out && (n = std::fread(buf, 1, sizeof buf, in)) > 0;)
        std::fwrite(buf, 1, n, out);
    if (out)
        std::fclose(out);
    if (in)
        std::fclose(in);
}

// Drawing calls made into the window (no target texture) since the last present.
int windowDraws = 0;

template <class F> F next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

void noteDraw(SDL_Renderer* r) {
    if (!SDL_GetRenderTarget(r))
        ++windowDraws;
}

} // namespace

// Every drawing call the game's renderer makes into the window passes here first.
extern "C" int SDL_RenderCopy(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* s,
                              const SDL_Rect* d) {
    static const auto real =
        next<int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_Rect*)>(
            "SDL_RenderCopy");
    noteDraw(r);
    return real(r, t, s, d);
}
extern "C" int SDL_RenderCopyF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* s,
                               const SDL_FRect* d) {
    static const auto real =
        next<int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*)>(
            "SDL_RenderCopyF");
    noteDraw(r);
    return real(r, t, s, d);
}
extern "C" int SDL_RenderCopyExF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* s,
                                 const SDL_FRect* d, double a, const SDL_FPoint* c,
                                 SDL_RendererFlip f) {
    static const auto real =
        next<int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*, double,
                     const SDL_FPoint*, SDL_RendererFlip)>("SDL_RenderCopyExF");
    noteDraw(r);
    return real(r, t, s, d, a, c, f);
}
extern "C" int SDL_RenderGeometry(SDL_Renderer* r, SDL_Texture* t, const SDL_Vertex* v, int nv,
                                  const int* i, int ni) {
    static const auto real =
        next<int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Vertex*, int, const int*, int)>(
            "SDL_RenderGeometry");
    noteDraw(r);
    return real(r, t, v, nv, i, ni);
}
extern "C" int SDL_RenderFillRect(SDL_Renderer* r, const SDL_Rect* rect) {
    static const auto real = next<int (*)(SDL_Renderer*, const SDL_Rect*)>("SDL_RenderFillRect");
    noteDraw(r);
    return real(r, rect);
}

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    static const auto real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    static const int wanted =
        std::getenv("FIRST_PRESENT_COUNT") ? std::atoi(std::getenv("FIRST_PRESENT_COUNT")) : 1;
    static const bool drawn = std::getenv("FIRST_PRESENT_DRAWN") != nullptr;
    static int count = 0;
    static bool done = false;
    // Read back whether it counts or not, so that both programs pay for it.
    const bool shows = showsSomething(renderer) && windowDraws > 0;
    windowDraws = 0;
    const bool counts = !done && (drawn ? shows : count + 1 == wanted);
    if (const char* shot = std::getenv("FIRST_PRESENT_SHOT"); shot && counts)
        saveFrame(renderer, shot);
    real(renderer);
    ++count;
    if (!counts)
        return;
    done = true;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    if (const char* path = std::getenv("FIRST_PRESENT_FILE")) {
        if (FILE* f = std::fopen(path, "w")) {
            std::fprintf(f, "%lld %d\n",
                         static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec, count);
            std::fclose(f);
        }
    }
    if (const char* maps = std::getenv("FIRST_PRESENT_MAPS"))
        copyMaps(maps);
    if (std::getenv("FIRST_PRESENT_EXIT"))
        _exit(0);
}
