/*
 * Runs and draws the statistics corner of the menu in one pass per frame: button, press rules,
 * lighting, fade, then panel. The button's image, the open flag and the opacity live in `m.stats`,
 * so the order of the steps decides which frame's values each one sees. The numbers come from the
 * saved records and totals in G, and both blocks share one layout.
 */
#include "menu/StatsPanel.hpp"

#include "menu/MenuPanels.hpp"
#include "menu/PanelText.hpp"
#include "menu/RoomMenu.hpp"
#include "platform/Compare.hpp"
#include "platform/gfx/Canvas.hpp"
#include "platform/runtime/World.hpp"
#include "results/StatsFile.hpp"
#include "shell/Globals.hpp"
#include "shell/NumberText.hpp"
#include "shell/Rooms.hpp"

#include <string>
#include <utility>

namespace md {

namespace {

void lightStatsButton(RoomMenu& m, bool hovered) {
    if (eq(m.stats.showStatsMenu, 1) || hovered) {
        // With another panel open a hovered button keeps its look.
        if (eq(m.config.showConfig, 0) && eq(m.help.showHelpMenu, 0))
            m.stats.imageButtonStats = 1;
        // Leaves before the reset below, which is for a button neither open nor hovered.
        return;
    }
    m.stats.imageButtonStats = 0;
}

// A time first held all in seconds, as minutes, seconds and hundredths. Once
// carried it stays as it is, since the records do not change in the menu.
std::string statsTime(double& minutes, double& seconds, double& hundredths) {
    // The carry writes through the references into the menu's own fields, and has to come first:
    // the hundredths are taken from the seconds that remain after it.
    carryMinutes(minutes, seconds);
    hundredths = hundredthsOf(seconds);
    return clockText(minutes, seconds);
}

// A title and, under it, the distance, THC and time rows.
void drawStatsBlock(Canvas& c, const RoomMenu& m, std::string_view title, double y,
                    const RunStats& v, const std::string& time) {
    const double a = m.stats.alphaMenuStatsMenu, x = kMenuViewWidth / 2,
                 gap = m.stats.spaceLinesStats;
    drawPanelTitle(c, m, title, y, a, m.stats.shdTitAlphaStats);
    drawPanelLine(c, G.text_Distance + showNumber(v.distance) + "px", x, y + gap, a);
    drawPanelLine(c, G.text_THC + showNumber(v.THC), x, y + 2 * gap, a);
    // The ready-made text is printed here; the time inside `v` is not used.
    drawPanelLine(c, G.text_Time + time, x, y + 3 * gap, a);
}

// Has no test for an open panel: opacity alone decides whether it is seen.
void drawStatsPanel(RoomMenu& m, Canvas& c) {
    const double a = m.stats.alphaMenuStatsMenu;
    // The title shadow is updated before the two blocks, which both draw their titles with it.
    followTitleShadow(m, m.stats.shdTitAlphaStats, a);
    m.stats.art().draw(c, m.buttons.subImageMenu, a);
    drawStatsBlock(c, m, G.text_RECORDS, m.stats.yRecordsStats,
                   {G.savedDistanceRecord, G.savedTimeRecord, G.savedTHCRecord},
                   statsTime(m.stats.timeRecordStatsMenuM, m.stats.timeRecordStatsMenuS,
                             m.stats.timeRecordStatsMenuDS));
    drawStatsBlock(c, m, G.text_TOTAL, m.stats.yTotalStats,
                   {G.savedDistanceTotal, G.savedTimeTotal, G.savedTHCTotal},
                   statsTime(m.stats.timeTotalStatsMenuM, m.stats.timeTotalStatsMenuS,
                             m.stats.timeTotalStatsMenuDS));
    // The frames go over the texts.
    const double x = kMenuViewWidth / 2 + 1;
    for (const auto& [box, y] : {std::pair{"spr_boxStats1", 87.0}, {"spr_boxStats2", 197.0}})
        c.sprite({.sprite = box, .x = x, .y = y, .xscale = 2, .yscale = 2, .alpha = a});
}

} // namespace

void drawStatsCorner(RoomMenu& m, Canvas& c) {
    const World& w = m.world();
    const double s = m.buttons.scaleButtonsMenu;
    // Drawn with the image chosen on the previous frame, since lightStatsButton runs further down;
    // a hover therefore shows one frame late.
    c.sprite({.sprite = "spr_statsButton",
              .frame = m.stats.imageButtonStats,
              .x = m.stats.xStatsButt,
              .y = m.stats.yStatsButt,
              .xscale = s,
              .yscale = s,
              .alpha = m.buttons.alphaButtons});
    const double px = w.pointerRoomX(), py = w.pointerRoomY();
    Panel panel = statsPanel(m);
    m.stats.mouseOnStatsMenu = panel.rect.contains(px, py) ? 1 : 0;
    pressPanel(m, panel, configPanel(m), helpPanel(m));
    // Comes after pressPanel, so the button is lit by the open flag as the press rules left it.
    // With G.OS at 1 hovering does not light it.
    lightStatsButton(m, !eq(G.OS, 1) && panel.button.contains(px, py));
    fadePanel(panel);
    drawStatsPanel(m, c);
}

} // namespace md
