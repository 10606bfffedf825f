#pragma once

#include "shell/Rooms.hpp"

#include <string>

namespace md {

// What the command line asked of this start of the game.
struct Launch {
    std::string dataDir = "."; // the save folder, holding config/ and stats.ini; empty: none
    int platformClass = -1;    // -1: classify the real system
    int fullscreen = -1;       // -1: as config/screen.ini says; 0 windowed; 1 full screen
    int firstRoom = rm_menu;   // where start-up hands over
    bool autoplay = false;     // the runner plays itself
    std::string updateServer;  // --update-server; empty: as config/update.ini says
};

extern Launch launch;

// Without a save folder the game plays on defaults and saves nothing; start-up
// has said so once, so the writers skip quietly.
bool hasSaveFolder();

// A path inside the save folder; empty without one, so nothing is read from
// or written to some other place.
std::string savePath(const std::string& relative);

} // namespace md
