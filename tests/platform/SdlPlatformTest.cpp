// The windowed platform as the game opens it: window, renderer and event pump.

#include "platform/sdl/SdlPlatform.hpp"

#include "SdlOffscreen.hpp"
#include "Wait.hpp"
#include "platform/sdl/SdlWindow.hpp"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

namespace md::test {

namespace {

// The platform is opened in the constructor, where a failure can't end the test: it leaves sdl
// null and the reason in error, so each test asserts sdl first. The fonts are declared before sdl
// and so outlive it.
class SdlPlatformTest : public ::testing::Test {
protected:
    SdlPlatformTest() {
        // SDL picks its video driver when it starts, so the hint has to precede open(). A driver
        // named in the environment is left in charge.
        if (!std::getenv("SDL_VIDEODRIVER"))
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        fonts.define("fnt_test", "small", 6);
        sdl = SdlPlatform::open("Moondash", fonts, error);
    }
    // Reaches SDL's own handle, so tests can ask SDL directly instead of trusting the wrapper's
    // answers. Any other kind of window would make the cast throw.
    SDL_Window* sdlWindow() { return dynamic_cast<SdlWindow&>(sdl->window()).sdl(); }

    Fonts fonts;
    std::string error;
    std::unique_ptr<SdlPlatform> sdl;
};

} // namespace

TEST_F(SdlPlatformTest, OpensAResizableHighDpiWindowOf1280By720) {
    ASSERT_TRUE(sdl) << error;
    EXPECT_STREQ(SDL_GetWindowTitle(sdlWindow()), "Moondash");
    EXPECT_EQ(sdl->window().width(), 1280);
    EXPECT_EQ(sdl->window().height(), 720);
    const Uint32 flags = SDL_GetWindowFlags(sdlWindow());
    EXPECT_TRUE(flags & SDL_WINDOW_RESIZABLE);
    EXPECT_TRUE(flags & SDL_WINDOW_ALLOW_HIGHDPI);
    EXPECT_FALSE(sdl->window().fullscreen());
}

TEST_F(SdlPlatformTest, FullScreenCoversTheDesktop) {
    ASSERT_TRUE(sdl) << error;
    Window& w = sdl->window();
    w.setSize(800, 600);
    EXPECT_EQ(w.width(), 800);
    EXPECT_EQ(w.height(), 600);

    w.setFullscreen(true);
    EXPECT_TRUE(w.fullscreen());
    // This flag is made of several bits, one of them shared with plain full screen, so the whole
    // mask is compared rather than tested for non-zero.
    EXPECT_EQ(SDL_GetWindowFlags(sdlWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP,
              Uint32(SDL_WINDOW_FULLSCREEN_DESKTOP));
    EXPECT_EQ(w.width(), w.display().width);

    w.setFullscreen(false);
    EXPECT_FALSE(w.fullscreen());
}

TEST_F(SdlPlatformTest, DisplayReportsItsSizeAndNoDensityWhenTheSystemDoesNotSay) {
    ASSERT_TRUE(sdl) << error;
    const DisplayInfo d = sdl->window().display();
    SDL_DisplayMode mode;
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &mode), 0);
    EXPECT_EQ(d.width, mode.w);
    EXPECT_EQ(d.height, mode.h);
    float h = 0;
    // Whether a density is known depends on the driver in use, so both outcomes are checked: zeros
    // when SDL fails, its own number otherwise.
    if (SDL_GetDisplayDPI(0, nullptr, &h, nullptr) != 0) {
        EXPECT_EQ(d.hdpi, 0);
        EXPECT_EQ(d.vdpi, 0);
    } else {
        EXPECT_DOUBLE_EQ(d.hdpi, h);
    }
}

TEST_F(SdlPlatformTest, PresentedFramesShowInTheWindowBetweenBars) {
    ASSERT_TRUE(sdl) << error;
    SpriteBank sprites;
    Canvas canvas(sprites, fonts);
    canvas.beginFrame();
    canvas.setWorldSpace({});
    canvas.rect(0, 0, 192, 108, {0, 0, 255});
    sdl->renderer().present(canvas, 192, 160); // taller than wide enough: bars at the sides
    SDL_Renderer* r = SDL_GetRenderer(sdlWindow());
    Uint8 px[4];
    // Even at the largest scale that fits, 720 / 160 = 4.5, a picture 192 wide takes 864 of the
    // 1280 pixels. That leaves at least 208 on each side, so x = 10 is well inside a bar.
    const SDL_Rect centre{640, 360, 1, 1}, side{10, 360, 1, 1};
    // RGBA32 means bytes in the order r, g, b, a on any machine, so px can be indexed directly.
    SDL_RenderReadPixels(r, &centre, SDL_PIXELFORMAT_RGBA32, px, 4);
    EXPECT_TRUE(colorNear({px[0], px[1], px[2], 255}, {0, 0, 255}));
    SDL_RenderReadPixels(r, &side, SDL_PIXELFORMAT_RGBA32, px, 4);
    EXPECT_TRUE(colorNear({px[0], px[1], px[2], 255}, kBlack));
}

TEST_F(SdlPlatformTest, ClosingTheWindowEndsTheEventPump) {
    ASSERT_TRUE(sdl) << error;
    Input in;
    EXPECT_TRUE(sdl->pumpEvents(in));
    EXPECT_TRUE(in.padSupported());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(sdl->pumpEvents(in));
}

TEST_F(SdlPlatformTest, WebPagesOpenThroughTheSystemOpenerWithoutAShell) {
    ASSERT_TRUE(sdl) << error;
    TempDir dir;
    dir.write("xdg-open", "#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/url.txt\"\n");
    std::filesystem::permissions(dir.file("xdg-open"), std::filesystem::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (dir.path() + ":" + oldPath).c_str(), 1);

    // A shell would split this at the & and the ; and run the touch, creating the file. Passed as
    // a plain argument, it arrives unchanged.
    const std::string url =
        "https://example.invalid/es/Moondash?a=1&b=$(touch " + dir.file("pwned") + ");c";
    sdl->window().openUrl(url);
    // The opener runs in a process of its own, which a busy machine may start late;
    // the file exists a moment before its text is in it.
    waitUntil([&] { return dir.exists("url.txt") && dir.read("url.txt") == url; }, 60);
    // The environment belongs to the whole process, so later tests need it put back.
    setenv("PATH", oldPath.c_str(), 1);

    EXPECT_EQ(dir.read("url.txt"), url);
    EXPECT_FALSE(dir.exists("pwned"));
}

} // namespace md::test
