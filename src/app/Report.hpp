#pragma once

#include <string>

namespace md {

class World;

// The headless run's report: room, frame, every global, the live entities with
// their fields, the live particle count and every sound started.
std::string fullReport(const World& world);

} // namespace md
