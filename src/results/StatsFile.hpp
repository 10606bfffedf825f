#pragma once

namespace md {

struct Globals;

// stats.ini: sections "Records" and "Total", keys "distance", "time" and "THC".
// A missing file, section or key, or a value that is not a number, reads as 0.
void loadStats(Globals& g);

} // namespace md
