#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace md {

// The keys the game knows. Names follow SDL's key names ("Up", "Space", "F3",
// "Keypad .") so scripts and the windowed game agree.
enum class Key : uint8_t {
    Unknown,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Up,
    Down,
    Left,
    Right,
    Space,
    Escape,
    Backspace,
    Return,
    Tab,
    LShift,
    RShift,
    LCtrl,
    RCtrl,
    LAlt,
    RAlt,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    KpPeriod,
    KpEnter,
    Count
};

std::string_view keyName(Key k);
// Case-insensitive; Key::Unknown when no key has that name.
Key keyFromName(std::string_view name);

// Standard game controller layout: face buttons 1-4 are A (bottom), B (right),
// X (left), Y (top).
enum class PadButton : uint8_t {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};
enum class PadAxis : uint8_t { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };

std::string_view padButtonName(PadButton b); // "a", "start", "dpup" as SDL names them
PadButton padButtonFromName(std::string_view name);
std::string_view padAxisName(PadAxis a);
PadAxis padAxisFromName(std::string_view name);

// Input as the game sees it in one frame. Backends feed events between frames;
// beginFrame() turns the previous frame's edges into history.
class Input {
public:
    static constexpr int kPadSlots = 4;

    // --- what the game asks ---
    bool held(Key k) const { return held_[idx(k)]; }
    bool pressed(Key k) const { return pressed_[idx(k)]; }
    bool released(Key k) const { return released_[idx(k)]; }
    bool anyKeyPressed() const { return pressed_.any(); }

    bool mouseHeld() const { return mouseHeld_; }
    bool mousePressed() const { return mousePressed_; }
    bool mouseReleased() const { return mouseReleased_; }
    double pointerX() const { return pointerX_; } // window pixels
    double pointerY() const { return pointerY_; }

    bool padSupported() const { return padSupported_; }
    int padSlots() const { return kPadSlots; }
    bool padConnected(int slot) const;
    bool padHeld(int slot, PadButton b) const;
    bool padPressed(int slot, PadButton b) const;
    // -1..1, negative up or left; values within the slot's dead zone read 0.
    double padAxis(int slot, PadAxis a) const;
    void setPadDeadzone(int slot, double deadzone);

    // Everything counts as released until pressed again.
    void clearHeld();

    // --- what backends do ---
    void beginFrame();
    void keyDown(Key k);
    void keyUp(Key k);
    void mouseDown();
    void mouseUp();
    void pointerTo(double x, double y) { pointerX_ = x, pointerY_ = y; }
    void setPadSupported(bool s) { padSupported_ = s; }
    void padPlugged(int slot, bool connected);
    void padButton(int slot, PadButton b, bool down);
    void padAxisValue(int slot, PadAxis a, double v);
    // Pointer moves asked by the game (gamepad pointer); the windowed backend warps.
    struct Warp {
        bool pending = false;
        double x = 0, y = 0;
    };
    void warpPointer(double x, double y) { warp_ = {true, x, y}, pointerTo(x, y); }
    Warp takeWarp() {
        Warp w = warp_;
        warp_.pending = false;
        return w;
    }

private:
    static size_t idx(Key k) { return static_cast<size_t>(k); }
    static constexpr size_t kKeys = static_cast<size_t>(Key::Count);
    static constexpr size_t kButtons = static_cast<size_t>(PadButton::Count);
    static constexpr size_t kAxes = static_cast<size_t>(PadAxis::Count);

    struct Pad {
        bool connected = false;
        std::bitset<kButtons> held, pressed, suppressed;
        std::array<double, kAxes> axes{};
        double deadzone = 0;
    };
    const Pad* pad(int slot) const;

    std::bitset<kKeys> held_, pressed_, released_, suppressed_;
    bool mouseHeld_ = false, mousePressed_ = false, mouseReleased_ = false,
         mouseSuppressed_ = false;
    double pointerX_ = 0, pointerY_ = 0;
    bool padSupported_ = true;
    std::array<Pad, kPadSlots> pads_{};
    Warp warp_;
};

} // namespace md
