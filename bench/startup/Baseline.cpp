// The trivial program the start-up and memory benchmarks compare the game
// with: SDL opens a window the game's size with the renderer the game asks
// for, and presents an empty frame at 60 Hz until it is closed or its time
// is up (--seconds N). With no saved settings the game's window is as large
// as the desktop, so this one is too: a smaller window would hold smaller
// buffers and flatter the baseline.
#include <SDL.h>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    double seconds = 1e9;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--seconds") == 0)
            seconds = std::atof(argv[i + 1]);
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return 1;
    SDL_DisplayMode desktop{};
    if (SDL_GetDesktopDisplayMode(0, &desktop) != 0 || desktop.w <= 0 || desktop.h <= 0)
        desktop.w = 1280, desktop.h = 720;
    SDL_Window* w =
        SDL_CreateWindow("baseline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, desktop.w,
                         desktop.h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, 0) : nullptr;
    if (!r)
        return 1;
    const Uint64 end = SDL_GetTicks64() + Uint64(seconds * 1000);
    for (bool quit = false; !quit && SDL_GetTicks64() < end;) {
        for (SDL_Event e; SDL_PollEvent(&e);)
            quit = quit || e.type == SDL_QUIT;
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_RenderPresent(r);
        SDL_Delay(16);
    }
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}
