/*
 * Toggles and draws a text overlay for the run and the menu. step reads the keys and samples the
 * frame rate, draw marks things in room coordinates, and drawGui lays out the columns for the
 * current room. Each column has its own pen, whose line count runs on across the tables fed to it,
 * so the order of the calls decides where text lands. The on state lives in the global
 * showDebugInfo, which create clears.
 */
#include "debug/Debug.hpp"

#include "debug/DebugTables.hpp"
#include "debug/FrameRateKeys.hpp"
#include "fx/Backgrounds.hpp"
#include "menu/MenuLayout.hpp"
#include "menu/RoomMenu.hpp"
#include "platform/Compare.hpp"
#include "platform/Version.hpp"
#include "platform/gfx/Canvas.hpp"
#include "platform/input/Input.hpp"
#include "platform/runtime/World.hpp"
#include "platform/window/Window.hpp"
#include "player/Player.hpp"
#include "player/PlayerHud.hpp"
#include "shell/Depths.hpp"
#include "shell/Globals.hpp"
#include "shell/Rooms.hpp"

namespace md {

const std::string Debug::kVersion = "Version: " + std::string(kGameVersion) + "  Beta";
namespace {

constexpr Rgb kGrey{128, 128, 128};
constexpr Rgb kDarkGrey{64, 64, 64};

} // namespace

void Debug::create() {
    depth = depth::kOverlay;
    G.showDebugInfo = 0;
    // The spacing and the line font are chosen once, from the display; only the
    // right column's anchor follows the window, which may be resized at any time.
    const bool small = lt(world().services.window.display().height, 1000);
    // groupSep comes on top of a line's own step, so a new group starts 12 + 25 = 37 pixels below
    // the line before it on a small display, and 17 + 30 = 47 otherwise.
    lineSep = small ? 12 : 17;
    groupSep = lineSep + 13;
    lineFont = small ? "fnt_ArialBlack_9" : "fnt_ArialBlack_12";
    followWindow();
}

void Debug::followWindow() {
    rightColumnX = world().services.window.width() - 5;
}

bool Debug::on() const {
    return gt(G.showDebugInfo, 0.5);
}

void Debug::step() {
    const Input& in = world().services.input;
    if (in.pressed(Key::F3))
        G.showDebugInfo = on() ? 0 : 1;
    // Counted in room frames, so a slowed room samples less often in real time.
    sampleClock += 1 / world().roomSpeed();
    // At a room speed of 60 each step adds 1/60, so a sample is taken about every 15 steps,
    // whether or not the overlay shows; in between the figure holds still.
    if (ge(sampleClock, 0.25)) {
        sampledFps = world().fpsUncapped;
        sampleClock = 0;
    }
    if (on() && in.pressed(Key::KpPeriod))
        world().restartRoom();
}

void Debug::draw(Canvas& c) {
    if (!on() || world().room() != rm_menu)
        return;
    if (const RoomMenu* menu = world().find<RoomMenu>()) {
        const Box b = helpButtonBox(*menu);
        c.rect(b.x1, b.y1, b.x2, b.y2, kBlack, 1, true);
    }
    c.sprite({.sprite = "spr_pixel", .x = world().pointerRoomX(), .y = world().pointerRoomY()});
}

void Debug::drawGui(Canvas& c) {
    if (!on())
        return;
    // Must come before the pens are made, because each pen copies the anchor.
    followWindow();
    c.text(kVersion, TextDraw{.font = "fnt_ArialBlack_12", .x = 5, .y = 0}.color(kDarkGrey));
    const DebugFrame f{world(), *this};
    if (world().room() == rm_game)
        drawRun(c, f);
    else if (world().room() == rm_menu)
        drawMenu(c, f);
}

void Debug::drawRun(Canvas& c, const DebugFrame& f) {
    const Player* player = world().find<Player>();
    const Bg* bg = world().find<Bg>();
    // Both objects are handed on by reference, so without either one nothing is drawn and the
    // frame-rate keys below are not read.
    if (!player || !bg)
        return;
    const RunSeen run{f, *player, *bg};

    ColumnPen right(c,
                    {rightColumnX, HAlign::Right, kGrey, lineFont, firstLineY, lineSep, groupSep});
    right.title("Debug info: Game", "fnt_ArialBlack_24", titleLineY);
    right.lines(speedLines(), f);
    // Lines already drawn show the rate from before the key press; whatever is read after this
    // call sees the new one.
    frameRateKeys(world());
    right.lines(displayLines(), f);
    right.lines(runRightLines(), run);

    ColumnPen left(c, {leftColumnX, HAlign::Left, kGrey, lineFont, firstLineY, lineSep, groupSep});
    left.lines(runLeftLines(), run);

    // A key to the hue values above.
    const double h = world().services.window.height();
    // Nine swatches, 30 pixels wide with gaps of 20, for hues 0 to 240 in steps of 30; the last
    // spans x 410 to 440.
    for (int k = 0; k < 9; ++k)
        c.rect(10 + 50 * k, h - 40, 40 + 50 * k, h - 10, hsv(30 * k, 255, 255));
}

void Debug::drawMenu(Canvas& c, const DebugFrame& f) {
    const RoomMenu* menu = world().find<RoomMenu>();
    if (!menu)
        return;
    const MenuSeen seen{f, *menu};

    ColumnPen right(c,
                    {rightColumnX, HAlign::Right, kBlack, lineFont, firstLineY, lineSep, groupSep});
    right.title("Debug info: Menu", "fnt_ArialBlack_24", titleLineY);
    right.lines(speedLines(), f);
    frameRateKeys(world());
    right.lines(displayLines(), f);
    right.lines(menuRightLines(), seen);
}

} // namespace md
