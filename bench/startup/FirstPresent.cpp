// Preloaded into the game and the baseline alike (LD_PRELOAD), so both are
// timed at the same place without either knowing: the moment SDL_RenderPresent
// returns for the Nth time (FIRST_PRESENT_COUNT, default 1), written to
// FIRST_PRESENT_FILE as nanoseconds of the real-time clock. With
// FIRST_PRESENT_EXIT set the program then ends at once.
#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <unistd.h>

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    static const auto real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    static const int wanted =
        std::getenv("FIRST_PRESENT_COUNT") ? std::atoi(std::getenv("FIRST_PRESENT_COUNT")) : 1;
    static int count = 0;
    real(renderer);
    if (++count != wanted)
        return;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    if (const char* path = std::getenv("FIRST_PRESENT_FILE")) {
        if (FILE* f = std::fopen(path, "w")) {
            std::fprintf(f, "%lld\n",
                         static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
            std::fclose(f);
        }
    }
    if (std::getenv("FIRST_PRESENT_EXIT"))
        _exit(0);
}
