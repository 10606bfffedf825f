#pragma once

#include "platform/particles/ParticleSystem.hpp"
#include "platform/particles/ParticleType.hpp"
#include "platform/particles/ParticleTypes.hpp"

namespace md {

class World;

// The particle facility as the game uses it: systems and types by handle, a
// double holding a whole number, -1 for none. A system is an entity of the
// room (its handle is the entity's id) and goes with the room; so do types.
// Every call takes stale or missing handles quietly.
inline constexpr double kNoParticles = -1;

double createParticleSystem(World& w, int depth);
ParticleSystem* findParticleSystem(const World& w, double system);
void destroyParticleSystem(World& w, double system);

// The world's particle types; they go when the room ends.
ParticleTypes& particleTypes(World& w);
double createParticleType(World& w, const ParticleType& t);
ParticleType* findParticleType(World& w, double type);
void destroyParticleType(World& w, double type);

// n particles of a type at a world point; nothing when either handle is stale.
void burstParticles(World& w, double system, double type, double x, double y, int n);

// Live particles over every system of the room.
size_t liveParticles(const World& w);

} // namespace md
