#include "platform/sdl/SdlPlatform.hpp"

#include "platform/gfx/SpriteBank.hpp"
#include "platform/log/Log.hpp"
#include "platform/sdl/SdlEvents.hpp"
#include "platform/sdl/SdlIcon.hpp"
#include "platform/sdl/SdlRenderer.hpp"
#include "platform/sdl/SdlWindow.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <cstdlib>
#include <filesystem>

// The session bus library keeps a buffer for the life of the process; under the
// leak checker that is noise, not ours to fix.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace md {

namespace {

// Extra controller mappings shipped beside the game; SDL's own database and
// SDL_GAMECONTROLLERCONFIG are applied by SDL itself.
void addControllerMappings() {
    std::vector<std::string> places{assetDir()};
    if (char* base = SDL_GetBasePath()) {
        places.emplace_back(base);
        SDL_free(base);
    }
    for (const std::string& dir : places) {
        const std::string file = dir + "/gamecontrollerdb.txt";
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec))
            SDL_GameControllerAddMappingsFromFile(file.c_str());
    }
}

class Desktop final : public SdlPlatform {
public:
    Desktop(SDL_Window* w, SDL_Renderer* r, Fonts& fonts, Uint32 systems, bool pads)
        : systems_(systems), pads_(pads), sdlWindow_(w), sdlRenderer_(r), window_(w),
          renderer_(std::make_unique<SdlRenderer>(r, fonts)),
          events_(std::make_unique<SdlEvents>(w)) {}

    ~Desktop() override {
        // Textures and controllers go before the renderer and the systems they live in.
        events_.reset();
        renderer_.reset();
        SDL_DestroyRenderer(sdlRenderer_);
        SDL_DestroyWindow(sdlWindow_);
        // Video stays up until the process ends: shutting it down unloads the GL
        // driver, whose last allocations then read as leaks to the sanitizer.
        SDL_QuitSubSystem(systems_ & SDL_INIT_GAMECONTROLLER);
    }

    Window& window() override { return window_; }
    Renderer& renderer() override { return *renderer_; }
    bool pumpEvents(Input& in) override {
        in.setPadSupported(pads_);
        const bool open = events_->pump(in);
        window_.settle();
        return open;
    }
    bool away() const override {
        const Uint32 f = SDL_GetWindowFlags(sdlWindow_);
        return !(f & SDL_WINDOW_INPUT_FOCUS) || (f & SDL_WINDOW_MINIMIZED);
    }
    void idle(int ms) override { SDL_WaitEventTimeout(nullptr, ms); }
    int refreshHz() const override {
        SDL_DisplayMode mode;
        const int d = SDL_GetWindowDisplayIndex(sdlWindow_);
        return d >= 0 && SDL_GetCurrentDisplayMode(d, &mode) == 0 ? mode.refresh_rate : 0;
    }
    bool setVsync(bool on) override { return SDL_RenderSetVSync(sdlRenderer_, on ? 1 : 0) == 0; }

private:
    Uint32 systems_;
    bool pads_;
    SDL_Window* sdlWindow_;
    SDL_Renderer* sdlRenderer_;
    SdlWindow window_;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<SdlEvents> events_;
};

} // namespace

bool SdlPlatform::startVideo(std::string& why) {
    const auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v ? std::string(v) : std::string();
    };
    const std::string chosen = set("SDL_VIDEODRIVER"), x11 = set("DISPLAY"),
                      wayland = set("WAYLAND_DISPLAY");
    std::string tried;
    // Only where SDL was built for the Unix desktops: Windows and the browser
    // have one display of their own, which SDL finds by itself.
    bool unixDesktop = false;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string name = SDL_GetVideoDriver(i);
        unixDesktop = unixDesktop || name == "x11" || name == "wayland" || name == "kmsdrm";
    }
    if (chosen.empty() && !unixDesktop) {
        tried = "the system's display could not be opened";
    } else if (chosen.empty()) {
        // Asking a desktop the environment does not name only makes its library
        // print its own complaint, as Wayland's does without XDG_RUNTIME_DIR.
        std::string drivers;
        if (!x11.empty())
            drivers += "x11,", tried += "the X11 display " + x11 + " could not be opened, ";
        else
            tried += "DISPLAY is not set (no X11 desktop), ";
        if (!wayland.empty())
            drivers += "wayland,",
                tried += "the Wayland display " + wayland + " could not be opened, ";
        else
            tried += "WAYLAND_DISPLAY is not set (no Wayland desktop), ";
        drivers += "kmsdrm";
        tried += "and the console's graphics (KMS/DRM) could not be opened";
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    } else {
        tried = "SDL_VIDEODRIVER=" + chosen + " could not be started";
    }
    const char* advice = "; start the game in a desktop session, or use --headless";
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        const std::string detail =
            chosen.empty() && unixDesktop ? "" : std::string(" (") + SDL_GetError() + ")";
        why = "no display to show the game on: " + tried + detail + advice;
        return false;
    }
    const char* current = SDL_GetCurrentVideoDriver();
    const std::string driver = current ? current : "";
    if (driver == "offscreen" || driver == "dummy" || driver.empty()) {
        why = "no display to show the game on: SDL's video driver \"" + driver +
              "\" (SDL_VIDEODRIVER) draws nowhere" + advice;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    return true;
}

std::unique_ptr<SdlPlatform> SdlPlatform::open(const std::string& title, Fonts& fonts,
                                               std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    Uint32 systems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
    // No controller support is no reason not to play.
    const bool pads = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (pads) {
        systems |= SDL_INIT_GAMECONTROLLER;
        addControllerMappings();
    }
    // The game sizes the window from its configuration once it has read it.
    // Hidden until its renderer is made: a GL renderer replaces the window with
    // one of its own, and the first would flash up on the desktop and go again.
    SDL_Window* w =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (!w) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(systems);
        return nullptr;
    }
    SDL_SetWindowMinimumSize(w, 192, 108);
    // Four times the pixel art: window managers scale it down sharper than up.
    if (SDL_Surface* icon = loadScaledPicture(assetDir() + "/" + kIconPicture, 4)) {
        SDL_SetWindowIcon(w, icon);
        SDL_FreeSurface(icon);
    } else {
        logWarning(LogCategory::Video, std::string("no window icon: ") + IMG_GetError());
    }
    // No vsync: the frame pacer holds the room's rate, which the debug keys change.
    SDL_Renderer* r = openWindowRenderer(w);
    if (!r) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        SDL_DestroyWindow(w);
        SDL_QuitSubSystem(systems);
        return nullptr;
    }
    SDL_ShowWindow(w);
    return std::make_unique<Desktop>(w, r, fonts, systems, pads);
}

} // namespace md
