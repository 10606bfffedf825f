#pragma once

#include "menu/MenuLayout.hpp"

namespace md {

class RoomMenu;

// One of the three panels as the rules that open and close it see it: its
// flags in the menu, its rectangle and its button's hit box.
struct Panel {
    double& show;
    double& alpha;
    double& mouseOn;
    double vel = 0;
    Box rect;
    Box button;
    bool closedAndGone() const;
};

Panel configPanel(RoomMenu& m);
Panel statsPanel(RoomMenu& m);
Panel helpPanel(RoomMenu& m);

enum class PanelPress { None, Inside, Closed, Opened };

// This frame's press, as it concerns panel p. It counts only while the other
// two panels are closed and faded out, so a press on another button while p is
// open closes p and opens nothing. A press inside p belongs to p's contents.
PanelPress pressPanel(RoomMenu& m, Panel& p, const Panel& other1, const Panel& other2);

// Nine frames each way.
void fadePanel(Panel& p);

} // namespace md
