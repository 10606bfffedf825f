// The trivial window bench/pacing.sh compares the game with: SDL's renderer as
// the game opens it, paced by the game's own pacer and vertical sync choice, and
// nothing drawn but a clear. With --picture it also copies a texture of the
// art's grid size over the whole window each frame, the least any picture that
// fills the window costs.
//
//   moondash_pacing_baseline [--size WxH] [--seconds N] [--frame-log FILE] [--picture]
#include "app/FrameLog.hpp"
#include "platform/runtime/FramePacer.hpp"
#include "platform/sdl/SdlRenderer.hpp"

#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    const auto started = md::FrameLog::Clock::now();
    int w = 1280, h = 720;
    double seconds = 1e9;
    std::string log;
    bool picture = false;
    for (int i = 1; i < argc; ++i) {
        const bool more = i + 1 < argc;
        if (std::strcmp(argv[i], "--size") == 0 && more)
            std::sscanf(argv[++i], "%dx%d", &w, &h);
        else if (std::strcmp(argv[i], "--seconds") == 0 && more)
            seconds = std::atof(argv[++i]);
        else if (std::strcmp(argv[i], "--frame-log") == 0 && more)
            log = argv[++i];
        else if (std::strcmp(argv[i], "--picture") == 0)
            picture = true;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return 1;
    SDL_Window* win = SDL_CreateWindow("baseline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* r = win ? md::openWindowRenderer(win) : nullptr;
    if (!r)
        return 1;
    SDL_Texture* grid =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 192, 108);
    SDL_SetTextureBlendMode(grid, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(grid, SDL_ScaleModeNearest);

    md::FrameLog frames(log, started);
    md::FramePacer pacer;
    bool vsync = false;
    const Uint64 end = SDL_GetTicks64() + Uint64(seconds * 1000);
    for (bool quit = false; !quit && SDL_GetTicks64() < end;) {
        for (SDL_Event e; SDL_PollEvent(&e);)
            quit = quit || e.type == SDL_QUIT;
        SDL_DisplayMode mode;
        const int d = SDL_GetWindowDisplayIndex(win);
        const int hz = d >= 0 && SDL_GetCurrentDisplayMode(d, &mode) == 0 ? mode.refresh_rate : 0;
        if (const bool want = md::vsyncSuits(60, hz); want != vsync)
            vsync = SDL_RenderSetVSync(r, want ? 1 : 0) == 0 && want;
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        if (picture) {
            SDL_SetRenderTarget(r, grid);
            SDL_RenderClear(r);
            SDL_SetRenderTarget(r, nullptr);
            SDL_RenderCopy(r, grid, nullptr, nullptr);
        } else {
            SDL_RenderClear(r);
        }
        SDL_RenderPresent(r);
        frames.presented();
        pacer.wait(60, vsync && md::refreshMatches(60, hz));
    }
    SDL_DestroyTexture(grid);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(win);
    SDL_Quit();
    return 0;
}
