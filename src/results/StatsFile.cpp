#include "results/StatsFile.hpp"

#include "platform/files/Ini.hpp"
#include "shell/Globals.hpp"
#include "shell/Launch.hpp"

namespace md {

namespace {

std::string statsPath() {
    return savePath("stats.ini");
}

} // namespace

void loadStats(Globals& g) {
    const Ini stats = Ini::load(statsPath());
    g.savedDistanceRecord = stats.number("Records", "distance", 0);
    g.savedTimeRecord = stats.number("Records", "time", 0);
    g.savedTHCRecord = stats.number("Records", "THC", 0);
    g.savedDistanceTotal = stats.number("Total", "distance", 0);
    g.savedTimeTotal = stats.number("Total", "time", 0);
    g.savedTHCTotal = stats.number("Total", "THC", 0);
}

bool saveStatsRecord(std::string_view key, double value) {
    Ini stats = Ini::load(statsPath());
    stats.setNumber("Records", key, value);
    return stats.save(statsPath());
}

bool saveStatsTotals(const RunStats& totals) {
    Ini stats = Ini::load(statsPath());
    stats.setNumber("Total", "distance", totals.distance);
    stats.setNumber("Total", "time", totals.time);
    stats.setNumber("Total", "THC", totals.THC);
    return stats.save(statsPath());
}

} // namespace md
