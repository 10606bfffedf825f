/*
 * Shows the pause image at the left of the view and turns a press on it into G.death = 1, the same
 * flag a fall or a wall sets. The press test and the drawing share xButton and yButton, so the
 * active area stays on the picture.
 */
#include "run/EndGameButton.hpp"

#include "platform/Compare.hpp"
#include "platform/gfx/Canvas.hpp"
#include "platform/gfx/SpriteBank.hpp"
#include "platform/input/Input.hpp"
#include "platform/runtime/Fields.hpp"
#include "platform/runtime/World.hpp"
#include "shell/Depths.hpp"
#include "shell/Globals.hpp"

namespace md {

namespace {
constexpr const char* kSprite = "spr_pause";
}

void EndGameButton::create() {
    depth = depth::kHud;
    xButton = world().view().left + 2;
}

void EndGameButton::step() {
    // The view can move between frames, so the button is placed again before the press is tested.
    xButton = world().view().left + 2;
    // endGame is not cleared here, so one button ends the run at most once.
    if (pressedInside() && eq(endGame, 0)) {
        endGame = 1;
        G.death = 1;
    }
}

bool EndGameButton::pressedInside() const {
    if (!world().services.input.mousePressed())
        return false;
    const Sprite& s = world().services.sprites.get(kSprite);
    // Pointer and button are compared in room coordinates. With xButton at 2 and an image 16 wide,
    // 3 to 17 count and 2 and 18 do not.
    const double px = world().pointerRoomX();
    const double py = world().pointerRoomY();
    // Strictly inside: a touch on the rim belongs to the screen behind it.
    return gt(px, xButton) && lt(px, xButton + s.width) && gt(py, yButton) &&
           lt(py, yButton + s.height);
}

void EndGameButton::draw(Canvas& c) {
    c.sprite({.sprite = kSprite, .x = xButton, .y = yButton, .alpha = alphaButtonEndGame});
}

namespace {

constexpr auto kFields = fieldTable<EndGameButton>({
    field<&EndGameButton::endGame>("endGame"),
    field<&EndGameButton::xButton>("xButton"),
    field<&EndGameButton::yButton>("yButton"),
});

} // namespace

void EndGameButton::fields(FieldVisitor& v) const {
    visitFields(*this, kFields, v);
}

} // namespace md
