#pragma once

#include <string_view>

namespace md {

struct Globals;

// stats.ini: sections "Records" and "Total", keys "distance", "time" and "THC".
// A missing file, section or key, or a value that is not a number, reads as 0.
void loadStats(Globals& g);

// One value of a run, as the records and totals keep it.
struct RunStats {
    double distance = 0, time = 0, THC = 0;
};

// Each write reads the file afresh, changes its keys and saves it whole through
// a temporary file, so keys it does not touch survive and a failed write leaves
// the old file as it was. False when the file could not be written.
bool saveStatsRecord(std::string_view key, double value);
bool saveStatsTotals(const RunStats& totals);

} // namespace md
