/*
 * Turns key, mouse and gamepad events into held state and one-frame edges, and maps key, button
 * and axis names to enum values and back. Events set the edges and beginFrame clears them, so it
 * has to run before a frame's events are fed in; run after them, it would wipe presses the game
 * has not seen. Pad reads pass through one check of the slot and its connection, and the name
 * tables must follow the order of their enums.
 */
#include "platform/input/Input.hpp"

#include <cctype>
#include <cmath>

namespace md {

namespace {

// The values of Key index this table. The assert below checks the count alone, so two swapped
// names would still compile.
constexpr std::string_view kKeyNames[] = {
    "Unknown",   "A",          "B",        "C",         "D",          "E",
    "F",         "G",          "H",        "I",         "J",          "K",
    "L",         "M",          "N",        "O",         "P",          "Q",
    "R",         "S",          "T",        "U",         "V",          "W",
    "X",         "Y",          "Z",        "0",         "1",          "2",
    "3",         "4",          "5",        "6",         "7",          "8",
    "9",         "Up",         "Down",     "Left",      "Right",      "Space",
    "Escape",    "Backspace",  "Return",   "Tab",       "Left Shift", "Right Shift",
    "Left Ctrl", "Right Ctrl", "Left Alt", "Right Alt", "F1",         "F2",
    "F3",        "F4",         "F5",       "F6",        "F7",         "F8",
    "F9",        "F10",        "F11",      "F12",       "Keypad .",   "Keypad Enter",
};
static_assert(std::size(kKeyNames) == static_cast<size_t>(Key::Count));

constexpr std::string_view kButtonNames[] = {
    "a",
    "b",
    "x",
    "y",
    "back",
    "guide",
    "start",
    "leftstick",
    "rightstick",
    "leftshoulder",
    "rightshoulder",
    "dpup",
    "dpdown",
    "dpleft",
    "dpright",
};
static_assert(std::size(kButtonNames) == static_cast<size_t>(PadButton::Count));

constexpr std::string_view kAxisNames[] = {
    "leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger",
};
static_assert(std::size(kAxisNames) == static_cast<size_t>(PadAxis::Count));

bool sameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    // tolower needs a value in unsigned char's range, and a plain char may be negative.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

template <class E, size_t N>
E fromName(const std::string_view (&names)[N], std::string_view name, E none) {
    for (size_t i = 0; i < N; ++i)
        if (sameText(names[i], name))
            return static_cast<E>(i);
    return none;
}

} // namespace

std::string_view keyName(Key k) {
    return kKeyNames[static_cast<size_t>(k)];
}
// Enter is a second name for Return. Names are compared whole, so "Keypad Enter" still finds its
// own key.
Key keyFromName(std::string_view name) {
    if (sameText(name, "Enter"))
        return Key::Return;
    return fromName(kKeyNames, name, Key::Unknown);
}
std::string_view padButtonName(PadButton b) {
    return kButtonNames[static_cast<size_t>(b)];
}
// An unknown name gives Count, which the pad methods turn away.
PadButton padButtonFromName(std::string_view name) {
    return fromName(kButtonNames, name, PadButton::Count);
}
std::string_view padAxisName(PadAxis a) {
    return kAxisNames[static_cast<size_t>(a)];
}
PadAxis padAxisFromName(std::string_view name) {
    return fromName(kAxisNames, name, PadAxis::Count);
}

// Held state stays and just the edges go. Pads keep no released edge.
void Input::beginFrame() {
    pressed_.reset();
    released_.reset();
    mousePressed_ = mouseReleased_ = false;
    for (auto& p : pads_)
        p.pressed.reset();
}

// Unknown never becomes held or pressed, so a key the game has no name for does not set off
// anyKeyPressed.
void Input::keyDown(Key k) {
    const size_t i = idx(k);
    if (held_[i] || k == Key::Unknown)
        return; // key repeat
    held_[i] = pressed_[i] = true;
    suppressed_[i] = false;
}

// A tap within one frame leaves pressed and released both true with held false. After clearHeld
// the key no longer counts as held, so letting it go gives no released edge.
void Input::keyUp(Key k) {
    const size_t i = idx(k);
    if (!held_[i] && !suppressed_[i])
        return;
    if (held_[i])
        released_[i] = true;
    held_[i] = false;
    suppressed_[i] = false;
}

void Input::mouseDown() {
    if (mouseHeld_)
        return;
    mouseHeld_ = mousePressed_ = true;
    mouseSuppressed_ = false;
}

void Input::mouseUp() {
    if (mouseHeld_)
        mouseReleased_ = true;
    mouseHeld_ = false;
    mouseSuppressed_ = false;
}

void Input::clearHeld() {
    // Keys physically down stay suppressed until they come up and go down again.
    suppressed_ |= held_;
    held_.reset();
    pressed_.reset();
    released_.reset();
    if (mouseHeld_)
        mouseSuppressed_ = true;
    mouseHeld_ = mousePressed_ = mouseReleased_ = false;
    for (auto& p : pads_) {
        p.suppressed |= p.held;
        p.held.reset();
        p.pressed.reset();
    }
}

// The event methods below do not use this check, so buttons and axes are still recorded while pads
// are unsupported; they just read as idle.
const Input::Pad* Input::pad(int slot) const {
    if (!padSupported_ || slot < 0 || slot >= kPadSlots || !pads_[slot].connected)
        return nullptr;
    return &pads_[slot];
}

bool Input::padConnected(int slot) const {
    return pad(slot) != nullptr;
}

bool Input::padHeld(int slot, PadButton b) const {
    const Pad* p = pad(slot);
    return p && b < PadButton::Count && p->held[static_cast<size_t>(b)];
}

bool Input::padPressed(int slot, PadButton b) const {
    const Pad* p = pad(slot);
    return p && b < PadButton::Count && p->pressed[static_cast<size_t>(b)];
}

double Input::padAxis(int slot, PadAxis a) const {
    const Pad* p = pad(slot);
    if (!p || a >= PadAxis::Count)
        return 0;
    const double v = p->axes[static_cast<size_t>(a)];
    // Values are cut, not rescaled: with a dead zone of 0.2, an axis at 0.2 reads 0 and one at
    // 0.25 reads 0.25.
    return std::fabs(v) <= p->deadzone ? 0 : v;
}

void Input::setPadDeadzone(int slot, double deadzone) {
    if (slot >= 0 && slot < kPadSlots)
        pads_[slot].deadzone = deadzone;
}

void Input::padPlugged(int slot, bool connected) {
    if (slot < 0 || slot >= kPadSlots)
        return;
    Pad& p = pads_[slot];
    // Plugging or unplugging wipes buttons and axes, so nothing stays held from before. The dead
    // zone is set per slot by the game and has to survive that.
    const double dz = p.deadzone;
    p = Pad{};
    p.connected = connected;
    p.deadzone = dz;
}

void Input::padButton(int slot, PadButton b, bool down) {
    if (slot < 0 || slot >= kPadSlots || b >= PadButton::Count)
        return;
    Pad& p = pads_[slot];
    const size_t i = static_cast<size_t>(b);
    if (down) {
        // A repeated down event makes no second press.
        if (!p.held[i]) {
            p.held[i] = p.pressed[i] = true;
            p.suppressed[i] = false;
        }
    } else {
        p.held[i] = false;
        p.suppressed[i] = false;
    }
}

void Input::padAxisValue(int slot, PadAxis a, double v) {
    if (slot >= 0 && slot < kPadSlots && a < PadAxis::Count)
        pads_[slot].axes[static_cast<size_t>(a)] = v;
}

} // namespace md
