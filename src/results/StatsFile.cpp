/*
 * Keeps the records and totals in stats.ini. loadStats copies the file into the globals, and those
 * records come back to saveRun as `shown` when a run ends. saveRun reads the file again under the
 * lock, merges the run and writes it, leaving the globals untouched. Write failures are reported
 * by save and do not stop the rest.
 */
#include "results/StatsFile.hpp"

#include "platform/Compare.hpp"
#include "platform/files/Ini.hpp"
#include "platform/files/SafeFile.hpp"
#include "platform/files/SaveLock.hpp"
#include "platform/files/SaveWarning.hpp"
#include "platform/log/Log.hpp"
#include "shell/Globals.hpp"
#include "shell/Launch.hpp"
#include "shell/Notices.hpp"

namespace md {

namespace {

std::string statsPath() {
    return savePath("stats.ini");
}

// Reports a failure to the log and to the player, then returns false so that the caller can
// withhold the record.
bool save(const Ini& stats) {
    std::string why;
    if (stats.save(statsPath(), &why))
        return true;
    warnSaveFailed(statsPath(), why);
    tellPlayer(Notice::RecordsNotSaved, why);
    return false;
}

// The six places searched for a surviving value. loadStats and saveRun spell the same names
// themselves, so a new key has to be added there too.
constexpr const char* kSections[] = {"Records", "Total"};
constexpr const char* kKeys[] = {"distance", "time", "THC"};

// Damaged with not one value left to read (unreadable, UTF-16, a mebibyte of
// junk): the records start again, and the file goes where the player can find it.
void setAsideIfUnreadable(const Ini& stats) {
    if (stats.state() != Ini::State::Damaged)
        return;
    // A file that cannot be opened now (locked by another program, no right to
    // read it) is left where it is: the next save keeps it aside if need be.
    if (stats.unopened()) {
        logWarning(LogCategory::Files, statsPath() + " cannot be read; the records show none");
        return;
    }
    // One surviving value keeps the file in place: with only Total/time left, loadStats reads that
    // and takes the others as 0.
    for (const char* section : kSections)
        for (const char* key : kKeys)
            if (stats.has(section, key))
                return;
    const SaveLock lock(launch.dataDir);
    std::string why;
    const std::string aside = setAside(statsPath(), &why);
    // An empty path means the move failed. That is only logged; the player is told of a reset only
    // when the file has really been moved.
    if (aside.empty()) {
        logWarning(LogCategory::Files, statsPath() + " cannot be read (" + why + ")");
        return;
    }
    logWarning(LogCategory::Files, statsPath() +
                                       " cannot be read: the records start again, and the old "
                                       "file is kept as " +
                                       aside);
    tellPlayer(Notice::RecordsReset, aside);
}

} // namespace

void loadStats(Globals& g) {
    const Ini stats = Ini::load(statsPath());
    setAsideIfUnreadable(stats);
    g.savedDistanceRecord = stats.number("Records", "distance", 0);
    g.savedTimeRecord = stats.number("Records", "time", 0);
    g.savedTHCRecord = stats.number("Records", "THC", 0);
    g.savedDistanceTotal = stats.number("Total", "distance", 0);
    g.savedTimeTotal = stats.number("Total", "time", 0);
    g.savedTHCTotal = stats.number("Total", "THC", 0);
}

// Without a save folder neither records nor totals are kept, and the default result awards no
// badge.
RecordsWritten saveRun(const RunStats& run, const RunStats& shown) {
    if (!hasSaveFolder())
        return {};
    const SaveLock lock(launch.dataDir);
    Ini stats = Ini::load(statsPath());
    RecordsWritten written;
    // written refers to the matching field of the result, so the loop fills all three without a
    // case for each.
    struct Value {
        const char* key;
        double run, shown;
        bool& written;
    };
    // If the menu showed 500 and the file now holds 800, a run of 700 changes nothing, while 900
    // is written. A tie is not a record.
    for (const Value& v : {Value{"distance", run.distance, shown.distance, written.distance},
                           Value{"time", run.time, shown.time, written.time},
                           Value{"THC", run.THC, shown.THC, written.THC}})
        if (gt(v.run, v.shown) && gt(v.run, stats.number("Records", v.key, 0))) {
            stats.setNumber("Records", v.key, v.run);
            v.written = save(stats);
        }
    // Totals grow with every run, record or not: 1000 in the file and a run of 250 give 1250. The
    // result of this save is dropped because no badge depends on it.
    stats.setNumber("Total", "distance", stats.number("Total", "distance", 0) + run.distance);
    stats.setNumber("Total", "time", stats.number("Total", "time", 0) + run.time);
    stats.setNumber("Total", "THC", stats.number("Total", "THC", 0) + run.THC);
    save(stats);
    return written;
}

} // namespace md
