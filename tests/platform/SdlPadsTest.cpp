// Real (virtual) game controllers plugged into SDL, read through the event pump.

#include "SdlOffscreen.hpp"
#include "platform/sdl/SdlEvents.hpp"

#include <gtest/gtest.h>

namespace md::test {

namespace {

// A controller with SDL's standard layout, attached as a virtual joystick.
class VirtualPad {
public:
    // Attaching yields a device index, or a negative number on failure, which leaves js_ null and
    // ok() false. The index is only good until devices change, so it is turned into an instance id
    // and an open handle at once.
    VirtualPad() {
        SDL_VirtualJoystickDesc d{};
        d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        // Sized by the controller enums, so that button() and axis() can pass enum values straight
        // through as joystick indices.
        d.naxes = SDL_CONTROLLER_AXIS_MAX;
        d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        d.name = "test pad";
        const int index = SDL_JoystickAttachVirtualEx(&d);
        if (index >= 0) {
            id_ = SDL_JoystickGetDeviceInstanceID(index);
            js_ = SDL_JoystickOpen(index);
        }
    }
    ~VirtualPad() { unplug(); }
    bool ok() const { return js_ != nullptr; }

    void button(SDL_GameControllerButton b, bool down) {
        SDL_JoystickSetVirtualButton(js_, b, down ? 1 : 0);
    }
    void axis(SDL_GameControllerAxis a, Sint16 v) { SDL_JoystickSetVirtualAxis(js_, a, v); }
    // Tests may unplug early and the destructor calls this again: a null js_ makes the second
    // call, or one after a failed attach, do nothing.
    void unplug() {
        if (!js_)
            return;
        SDL_JoystickClose(js_);
        js_ = nullptr;
        // Device indices shift as pads come and go; the instance id does not.
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id_)
                SDL_JoystickDetachVirtual(i);
    }

private:
    SDL_JoystickID id_ = -1;
    SDL_Joystick* js_ = nullptr;
};

// Members are destroyed in reverse order, so video_, declared first, brings SDL up before the
// window is made and outlasts everything else here.
class SdlPadsTest : public ::testing::Test {
protected:
    // The test's window never has focus, and SDL drops controller input then.
    static void SetUpTestSuite() { SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1"); }

    SdlPadsTest() {
        window_ = SDL_CreateWindow("pads", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
        events_ = std::make_unique<SdlEvents>(window_);
    }
    ~SdlPadsTest() override {
        // The pump was given the window, so it goes first.
        events_.reset();
        SDL_DestroyWindow(window_);
    }
    // The edges must be reset before pumping, or a press from the last frame would still count as
    // new in this one.
    void frame() {
        in.beginFrame();
        events_->pump(in);
    }

    SdlVideo video_{SDL_INIT_GAMECONTROLLER};
    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlEvents> events_;
    Input in;
};

} // namespace

TEST_F(SdlPadsTest, APluggedControllerTakesASlotAndItsButtonsAndAxesReadThere) {
    ASSERT_TRUE(video_.ok());
    // Local to the test body, the pad is detached before the fixture shuts SDL down.
    VirtualPad pad;
    ASSERT_TRUE(pad.ok()) << SDL_GetError();
    frame();
    ASSERT_TRUE(in.padConnected(0));
    EXPECT_FALSE(in.padConnected(1));

    pad.button(SDL_CONTROLLER_BUTTON_A, true);
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    pad.axis(SDL_CONTROLLER_AXIS_RIGHTY, -32768);
    frame();
    EXPECT_TRUE(in.padPressed(0, PadButton::A));
    EXPECT_TRUE(in.padHeld(0, PadButton::DpadUp));
    EXPECT_FALSE(in.padHeld(0, PadButton::B));
    EXPECT_DOUBLE_EQ(in.padAxis(0, PadAxis::LeftX), 1);
    EXPECT_DOUBLE_EQ(in.padAxis(0, PadAxis::RightY), -1);

    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 16384);
    frame();
    EXPECT_TRUE(in.padHeld(0, PadButton::A));
    EXPECT_FALSE(in.padPressed(0, PadButton::A)); // held, not pressed again
    // 16384 / 32767 is 0.500015, hence the tolerance.
    EXPECT_NEAR(in.padAxis(0, PadAxis::LeftX), 0.5, 0.001);

    pad.button(SDL_CONTROLLER_BUTTON_A, false);
    frame();
    EXPECT_FALSE(in.padHeld(0, PadButton::A));

    pad.unplug();
    frame();
    EXPECT_FALSE(in.padConnected(0));
    // The stick was still at -32768 when the pad went: an emptied slot must read as centred.
    EXPECT_EQ(in.padAxis(0, PadAxis::RightY), 0);
}

TEST_F(SdlPadsTest, ControllersKeepTheirSlotsWhileOthersComeAndGo) {
    ASSERT_TRUE(video_.ok());
    // Held by pointer so that it can be unplugged halfway. The frame before the second pad exists
    // settles which of them gets slot 0.
    auto first = std::make_unique<VirtualPad>();
    frame();
    VirtualPad second;
    ASSERT_TRUE(first->ok() && second.ok());
    frame();
    ASSERT_TRUE(in.padConnected(0));
    ASSERT_TRUE(in.padConnected(1));

    first.reset();
    frame();
    EXPECT_FALSE(in.padConnected(0));
    ASSERT_TRUE(in.padConnected(1));
    // A press, not just the connected flag, shows that slot 1 still reads this same pad after the
    // other has left.
    second.button(SDL_CONTROLLER_BUTTON_START, true);
    frame();
    EXPECT_TRUE(in.padPressed(1, PadButton::Start));

    // A newcomer fills the lowest free slot.
    VirtualPad third;
    frame();
    EXPECT_TRUE(in.padConnected(0));
    third.button(SDL_CONTROLLER_BUTTON_B, true);
    frame();
    // The new pad's button must show up in its own slot and not leak into its neighbour's.
    EXPECT_TRUE(in.padHeld(0, PadButton::B));
    EXPECT_FALSE(in.padHeld(1, PadButton::B));
}

TEST(SdlPadAxis, SdlsRangeScalesOntoMinusOneToOne) {
    EXPECT_DOUBLE_EQ(SdlPads::axisValue(32767), 1);
    EXPECT_DOUBLE_EQ(SdlPads::axisValue(-32768), -1); // one step longer, clamped
    EXPECT_DOUBLE_EQ(SdlPads::axisValue(0), 0);
}

} // namespace md::test
