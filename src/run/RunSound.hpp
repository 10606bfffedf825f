#pragma once

#include <string_view>

namespace md {

class World;

// The run's effect convention: the emitter of roomGame takes a random pitch in
// [pitchLo, pitchHi) and the effects volume divided by gainDivisor, then the
// sound starts once at priority 10. Some callers put the pitch back to 1 after.
void playRunEffect(World& world, std::string_view sound, double pitchLo, double pitchHi,
                   double gainDivisor, bool resetPitch);

} // namespace md
