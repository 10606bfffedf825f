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

#include <algorithm>

namespace md {

const std::string Debug::kVersion = "Version: " + std::string(kGameVersion) + "  Beta";
namespace {

constexpr Rgb kGrey{128, 128, 128};
constexpr Rgb kDarkGrey{64, 64, 64};

} // namespace

void Debug::create() {
    depth = depth::kOverlay;
    G.showDebugInfo = 0;
    layOut();
}

void Debug::layOut() {
    // The overlay is drawn in the window, which may be smaller than the display
    // or resized at any time.
    const Window& w = world().services.window;
    rightColumnX = w.width() - 5;
    const bool small = lt(w.height(), 1000);
    lineSep = small ? 12 : 17;
    groupSep = lineSep + 13;
    lineFont = small ? "fnt_ArialBlack_9" : "fnt_ArialBlack_12";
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

Debug::HudRows Debug::hudRows(Canvas& c) const {
    // A run's HUD hangs from the view's top: the THC bar on the right, the clock
    // on the left. In window pixels, where the overlay is drawn.
    if (world().room() != rm_game)
        return {};
    const World& w = world();
    const Viewport vp = w.viewport();
    const View& v = w.view();
    const Sprite& bar = c.sprites().get("spr_THC_bar");
    const double clock = kHudInset + c.fonts().lineHeight("fnt_04b03_6") + kClockRing;
    HudRows r;
    r.barLeft = vp.toWindowX(v, v.right() - kHudInset - bar.width);
    r.barBottom = vp.toWindowY(v, kHudInset + bar.height);
    r.clockTop = vp.toWindowY(v, kHudInset - kClockRing);
    r.clockBottom = vp.toWindowY(v, clock);
    return r;
}

void Debug::drawGui(Canvas& c) {
    if (!on())
        return;
    layOut();
    const HudRows hud = hudRows(c);
    // Under the clock when it would cross it.
    const double versionH = c.measure("fnt_ArialBlack_12", kVersion).height;
    const double versionY =
        hud.clockBottom > 0 && versionH > hud.clockTop ? hud.clockBottom + 2 : 0;
    c.text(kVersion, TextDraw{.font = "fnt_ArialBlack_12", .x = 5, .y = versionY}.color(kDarkGrey));
    const DebugFrame f{world(), *this};
    if (world().room() == rm_game)
        drawRun(c, f, hud);
    else if (world().room() == rm_menu)
        drawMenu(c, f);
}

void Debug::drawRun(Canvas& c, const DebugFrame& f, const HudRows& hud) {
    const Player* player = world().find<Player>();
    const Bg* bg = world().find<Bg>();
    if (!player || !bg)
        return;
    const RunSeen run{f, *player, *bg};

    // The title stands beside the THC bar, the lines start under it and the clock.
    ColumnPen right(c, {rightColumnX, HAlign::Right, kGrey, lineFont,
                        std::max(firstLineY, hud.barBottom + 2), lineSep, groupSep});
    ColumnPen title(c, {std::min(rightColumnX, hud.barLeft - 8), HAlign::Right, kGrey, lineFont,
                        firstLineY, lineSep, groupSep});
    title.title("Debug info: Game", "fnt_ArialBlack_24", titleLineY);
    right.lines(speedLines(), f);
    frameRateKeys(world());
    right.lines(displayLines(), f);
    right.lines(runRightLines(), run);

    ColumnPen left(c, {leftColumnX, HAlign::Left, kGrey, lineFont,
                       std::max(firstLineY, hud.clockBottom + 2), lineSep, groupSep});
    left.lines(runLeftLines(), run);

    // A key to the hue values above.
    const double h = world().services.window.height();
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
