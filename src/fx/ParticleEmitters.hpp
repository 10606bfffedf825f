#pragma once

namespace md {

class World;

// The run's particles: set up with the run room, emitted only with visual
// effects on (confShaders 1), freed when the room ends.

// Creates `ps` at the particles' depth, then, with effects on, the run's types.
void createRunParticles(World& w);
// Frees the run's types, then `ps`; every handle reads -1 afterwards.
void destroyRunParticles(World& w);

// n particles of a run type into `ps`. Emits nothing, and fails nothing, with
// effects off or a type that does not exist.
void emitParticles(World& w, double type, double x, double y, int n);

// Gives `pt_weedUP1` a new gradient between two random hues before a pickup's
// burst. Particles already flying keep the colours they were born with.
void recolourWeedUp(World& w);

// The digit keys held this frame: 1-8 one particle of Particle1-8 each, 9 ten
// of Particle9, 0 one of Particle10, at the pointer's place in the room.
void emitDebugParticles(World& w);

} // namespace md
