#include "results/StatsFile.hpp"

#include "platform/files/Ini.hpp"
#include "shell/Globals.hpp"
#include "shell/Launch.hpp"

namespace md {

void loadStats(Globals& g) {
    const Ini stats = Ini::load(savePath("stats.ini"));
    g.savedDistanceRecord = stats.number("Records", "distance", 0);
    g.savedTimeRecord = stats.number("Records", "time", 0);
    g.savedTHCRecord = stats.number("Records", "THC", 0);
    g.savedDistanceTotal = stats.number("Total", "distance", 0);
    g.savedTimeTotal = stats.number("Total", "time", 0);
    g.savedTHCTotal = stats.number("Total", "THC", 0);
}

} // namespace md
