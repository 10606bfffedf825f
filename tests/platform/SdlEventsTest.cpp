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
    // A key at a position; the layout's letter on it is sym (the US one unless told).
    static void key(Uint32 type, SDL_Scancode k, bool repeat = false, Uint16 mod = 0,
                    SDL_Keycode sym = SDLK_UNKNOWN) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = k;
        e.key.keysym.sym = sym == SDLK_UNKNOWN ? SDL_SCANCODE_TO_KEYCODE(k) : sym;
        e.key.keysym.mod = mod;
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

TEST(SdlKeys, KeysAreKnownByTheNamesOfTheirPositions) {
    const std::pair<SDL_Scancode, Key> cases[] = {
        {SDL_SCANCODE_UP, Key::Up},
        {SDL_SCANCODE_SPACE, Key::Space},
        {SDL_SCANCODE_W, Key::W},
        {SDL_SCANCODE_9, Key::Num9},
        {SDL_SCANCODE_F3, Key::F3},
        {SDL_SCANCODE_KP_PERIOD, Key::KpPeriod},
        {SDL_SCANCODE_KP_ENTER, Key::KpEnter},
        {SDL_SCANCODE_RETURN, Key::Return},
        {SDL_SCANCODE_LSHIFT, Key::LShift},
        {SDL_SCANCODE_RCTRL, Key::RCtrl},
        {SDL_SCANCODE_ESCAPE, Key::Escape},
        {SDL_SCANCODE_BACKSPACE, Key::Backspace},
        {SDL_SCANCODE_F13, Key::Unknown},
        {SDL_SCANCODE_UNKNOWN, Key::Unknown},
    };
    for (auto [sdl, key] : cases)
        EXPECT_EQ(keyFromSdl(sdl), key) << SDL_GetScancodeName(sdl);
}

// On AZERTY the key under the left hand where QWERTY has W prints Z, and the one
// where QWERTY has Q prints A: the game goes by where they are.
TEST_F(SdlEventsTest, KeysCountByPositionWhateverTheLayoutPrintsOnThem) {
    ASSERT_TRUE(video_.ok());
    key(SDL_KEYDOWN, SDL_SCANCODE_W, false, 0, SDLK_z);
    key(SDL_KEYDOWN, SDL_SCANCODE_Q, false, 0, SDLK_a);
    frame();
    EXPECT_TRUE(in.held(Key::W));
    EXPECT_TRUE(in.held(Key::Q));
    EXPECT_FALSE(in.held(Key::Z));
    EXPECT_FALSE(in.held(Key::A));
    key(SDL_KEYUP, SDL_SCANCODE_W, false, 0, SDLK_z);
    frame();
    EXPECT_FALSE(in.held(Key::W));
}

TEST_F(SdlEventsTest, AltEnterAndF11AreTheWindowsAndNeverReachTheGame) {
    ASSERT_TRUE(video_.ok());
    for (SDL_Scancode k : {SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER, SDL_SCANCODE_F11}) {
        const Uint16 mod = k == SDL_SCANCODE_F11 ? 0 : KMOD_LALT;
        key(SDL_KEYDOWN, k, false, mod);
        frame();
        key(SDL_KEYDOWN, k, true, mod);
        // Alt let go first: the release of Enter still belongs to the window.
        key(SDL_KEYUP, k);
        frame();
        EXPECT_FALSE(in.pressed(keyFromSdl(k))) << SDL_GetScancodeName(k);
        EXPECT_FALSE(in.released(keyFromSdl(k))) << SDL_GetScancodeName(k);
        EXPECT_FALSE(in.anyKeyPressed()) << SDL_GetScancodeName(k);
    }
    // Enter alone is the game's.
    key(SDL_KEYDOWN, SDL_SCANCODE_RETURN);
    frame();
    EXPECT_TRUE(in.pressed(Key::Return));
}

TEST_F(SdlEventsTest, KeyPressesAndReleasesReachTheInputAndRepeatsDoNot) {
    ASSERT_TRUE(video_.ok());
    key(SDL_KEYDOWN, SDL_SCANCODE_UP);
    ASSERT_TRUE(frame());
    EXPECT_TRUE(in.held(Key::Up));
    EXPECT_TRUE(in.pressed(Key::Up));

    key(SDL_KEYDOWN, SDL_SCANCODE_UP, true);
    frame();
    EXPECT_TRUE(in.held(Key::Up));
    EXPECT_FALSE(in.pressed(Key::Up));

    // Cleared by the game while physically down: the OS's repeats must not bring it back.
    in.clearHeld();
    key(SDL_KEYDOWN, SDL_SCANCODE_UP, true);
    frame();
    EXPECT_FALSE(in.held(Key::Up));
    EXPECT_FALSE(in.pressed(Key::Up));

    key(SDL_KEYUP, SDL_SCANCODE_UP);
    key(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
    key(SDL_KEYUP, SDL_SCANCODE_SPACE);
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
    key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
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
