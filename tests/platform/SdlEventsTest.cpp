// SDL's events reaching the game's input: keys, mouse, touch, controllers.

#include "platform/sdl/SdlEvents.hpp"

#include "SdlOffscreen.hpp"

#include <gtest/gtest.h>

namespace md::test {

namespace {

class SdlEventsTest : public ::testing::Test {
protected:
    SdlEventsTest() {
        window_ = SDL_CreateWindow("events", 0, 0, 640, 360, SDL_WINDOW_HIDDEN);
        events_ = std::make_unique<SdlEvents>(window_);
    }
    ~SdlEventsTest() override {
        events_.reset();
        SDL_DestroyWindow(window_);
    }

    // One frame: the input's edges reset, then whatever SDL has queued.
    bool frame() {
        in.beginFrame();
        return events_->pump(in);
    }
    static void key(Uint32 type, SDL_Keycode k, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = k;
        e.key.repeat = repeat;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&e);
    }
    static void button(Uint32 type, Uint8 which, int x, int y, Uint32 mouse = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = which;
        e.button.which = mouse;
        e.button.x = x, e.button.y = y;
        SDL_PushEvent(&e);
    }
    static void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x, e.tfinger.y = y;
        SDL_PushEvent(&e);
    }

    SdlVideo video_{SDL_INIT_GAMECONTROLLER};
    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlEvents> events_;
    Input in;
};

} // namespace

TEST(SdlKeys, KeysAreKnownBySdlsNames) {
    const std::pair<SDL_Keycode, Key> cases[] = {
        {SDLK_UP, Key::Up},
        {SDLK_SPACE, Key::Space},
        {SDLK_w, Key::W},
        {SDLK_9, Key::Num9},
        {SDLK_F3, Key::F3},
        {SDLK_KP_PERIOD, Key::KpPeriod},
        {SDLK_KP_ENTER, Key::KpEnter},
        {SDLK_RETURN, Key::Return},
        {SDLK_LSHIFT, Key::LShift},
        {SDLK_RCTRL, Key::RCtrl},
        {SDLK_ESCAPE, Key::Escape},
        {SDLK_BACKSPACE, Key::Backspace},
        {SDLK_F13, Key::Unknown},
        {SDLK_UNKNOWN, Key::Unknown},
    };
    for (auto [sdl, key] : cases)
        EXPECT_EQ(keyFromSdl(sdl), key) << SDL_GetKeyName(sdl);
}

TEST_F(SdlEventsTest, KeyPressesAndReleasesReachTheInputAndRepeatsDoNot) {
    ASSERT_TRUE(video_.ok());
    key(SDL_KEYDOWN, SDLK_UP);
    ASSERT_TRUE(frame());
    EXPECT_TRUE(in.held(Key::Up));
    EXPECT_TRUE(in.pressed(Key::Up));

    key(SDL_KEYDOWN, SDLK_UP, true);
    frame();
    EXPECT_TRUE(in.held(Key::Up));
    EXPECT_FALSE(in.pressed(Key::Up));

    // Cleared by the game while physically down: the OS's repeats must not bring it back.
    in.clearHeld();
    key(SDL_KEYDOWN, SDLK_UP, true);
    frame();
    EXPECT_FALSE(in.held(Key::Up));
    EXPECT_FALSE(in.pressed(Key::Up));

    key(SDL_KEYUP, SDLK_UP);
    key(SDL_KEYDOWN, SDLK_SPACE);
    key(SDL_KEYUP, SDLK_SPACE);
    frame();
    EXPECT_FALSE(in.held(Key::Up));
    EXPECT_TRUE(in.pressed(Key::Space)); // pressed and let go within one frame
    EXPECT_TRUE(in.released(Key::Space));
    EXPECT_FALSE(in.held(Key::Space));
}

TEST_F(SdlEventsTest, LeftMouseButtonAndPointerInWindowPixels) {
    ASSERT_TRUE(video_.ok());
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5);
    frame();
    EXPECT_FALSE(in.mouseHeld());

    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 50);
    frame();
    EXPECT_TRUE(in.mousePressed());
    EXPECT_EQ(in.pointerX(), 100);
    EXPECT_EQ(in.pointerY(), 50);

    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 320, move.motion.y = 200;
    SDL_PushEvent(&move);
    button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 320, 200);
    frame();
    EXPECT_TRUE(in.mouseReleased());
    EXPECT_EQ(in.pointerX(), 320);
    EXPECT_EQ(in.pointerY(), 200);
}

TEST_F(SdlEventsTest, FirstFingerActsAsTheLeftButtonAndSdlsMouseCopiesDoNotCount) {
    ASSERT_TRUE(video_.ok());
    finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1, SDL_TOUCH_MOUSEID);
    frame();
    EXPECT_TRUE(in.mousePressed());
    EXPECT_DOUBLE_EQ(in.pointerX(), 320);
    EXPECT_DOUBLE_EQ(in.pointerY(), 90);

    // A second finger neither moves the pointer nor lets go of the button.
    finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);
    finger(SDL_FINGERUP, 8, 0.9f, 0.9f);
    finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f);
    frame();
    EXPECT_TRUE(in.mouseHeld());
    EXPECT_DOUBLE_EQ(in.pointerX(), 160);
    EXPECT_DOUBLE_EQ(in.pointerY(), 180);

    finger(SDL_FINGERUP, 7, 0.25f, 0.5f);
    button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, 1, SDL_TOUCH_MOUSEID);
    frame();
    EXPECT_TRUE(in.mouseReleased());
    EXPECT_FALSE(in.mouseHeld());

    // With the first finger gone, the next one takes over.
    finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f);
    frame();
    EXPECT_TRUE(in.mousePressed());
    EXPECT_NEAR(in.pointerX(), 64, 0.001);
}

TEST_F(SdlEventsTest, ClosingTheWindowEndsThePumpAfterTheRestOfItsEvents) {
    ASSERT_TRUE(video_.ok());
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    close.window.windowID = SDL_GetWindowID(window_);
    SDL_PushEvent(&close);
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    EXPECT_FALSE(frame());
    EXPECT_TRUE(in.pressed(Key::Escape));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(frame());
    EXPECT_TRUE(frame());
}

TEST_F(SdlEventsTest, PointerWarpsTheGameAsksForAreCarriedOut) {
    ASSERT_TRUE(video_.ok());
    in.warpPointer(123, 45);
    frame();
    frame(); // the warp's own motion event
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    EXPECT_EQ(x, 123);
    EXPECT_EQ(y, 45);
    EXPECT_EQ(in.pointerX(), 123);
    EXPECT_FALSE(in.takeWarp().pending);
}

} // namespace md::test
