#include "results/StatsFile.hpp"

#include "platform/Compare.hpp"
#include "platform/files/Ini.hpp"
#include "platform/files/SafeFile.hpp"
#include "platform/files/SaveLock.hpp"
#include "platform/files/SaveWarning.hpp"
#include "shell/Globals.hpp"
#include "shell/Launch.hpp"

namespace md {

namespace {

std::string statsPath() {
    return savePath("stats.ini");
}

bool save(const Ini& stats) {
    std::string why;
    if (stats.save(statsPath(), &why))
        return true;
    warnSaveFailed(statsPath(), why);
    return false;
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

RecordsWritten saveRun(const RunStats& run, const RunStats& shown) {
    if (!hasSaveFolder())
        return {};
    const SaveLock lock(launch.dataDir);
    Ini stats = Ini::load(statsPath());
    RecordsWritten written;
    struct Value {
        const char* key;
        double run, shown;
        bool& written;
    };
    for (const Value& v : {Value{"distance", run.distance, shown.distance, written.distance},
                           Value{"time", run.time, shown.time, written.time},
                           Value{"THC", run.THC, shown.THC, written.THC}})
        if (gt(v.run, v.shown) && gt(v.run, stats.number("Records", v.key, 0))) {
            stats.setNumber("Records", v.key, v.run);
            v.written = save(stats);
        }
    stats.setNumber("Total", "distance", stats.number("Total", "distance", 0) + run.distance);
    stats.setNumber("Total", "time", stats.number("Total", "time", 0) + run.time);
    stats.setNumber("Total", "THC", stats.number("Total", "THC", 0) + run.THC);
    save(stats);
    return written;
}

} // namespace md
