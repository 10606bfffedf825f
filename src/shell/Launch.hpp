#pragma once

#include "shell/Rooms.hpp"

#include <string>

namespace md {

// What the command line asked of this start of the game.
struct Launch {
    std::string dataDir = "."; // the save folder, holding config/ and stats.ini
    int platformClass = -1;    // -1: classify the real system
    int fullscreen = -1;       // -1: as config/screen.ini says; 0 windowed; 1 full screen
    int firstRoom = rm_menu;   // where start-up hands over
    bool autoplay = false;     // the runner plays itself
    std::string updateServer;  // --update-server; empty: as config/update.ini says
};

extern Launch launch;

// A path inside the save folder.
std::string savePath(const std::string& relative);

} // namespace md
