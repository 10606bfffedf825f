#pragma once

#include <string>

namespace md {

struct Globals;

// stats.ini: sections "Records" and "Total", keys "distance", "time" and "THC".
// A missing file, section or key, or a value that is not a number, reads as 0;
// a damaged file keeps every line that can still be read.
void loadStats(Globals& g);

// One value of a run, as the records and totals keep it.
struct RunStats {
    double distance = 0, time = 0, THC = 0;
};

// Which of a run's values went into the records.
struct RecordsWritten {
    bool distance = false, time = false, THC = false;
};

// A run's end, under the save folder's lock so that a second copy of the game
// cannot slip in between: stats.ini is read afresh; each value strictly above
// both its record in `shown` (what the menu loaded) and the file's is written
// to Records, each in a write of its own; then the totals, the file's plus the
// run's, in one write. A write that fails is logged as a warning naming the
// file and why, and its record does not count as written.
RecordsWritten saveRun(const RunStats& run, const RunStats& shown);

} // namespace md
