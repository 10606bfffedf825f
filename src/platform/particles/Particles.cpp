/*
 * Turns the handles the game holds into objects: a system's is looked up among the world's
 * entities, a type's in the ParticleTypes that the world keeps as room state. A handle that finds
 * nothing makes the call do nothing.
 */
#include "platform/particles/Particles.hpp"

#include "platform/runtime/World.hpp"

#include <cmath>

namespace md {

double createParticleSystem(World& w, int depth) {
    ParticleSystem& ps = w.create<ParticleSystem>(0, 0);
    ps.depth = depth;
    return static_cast<double>(ps.id());
}

ParticleSystem* findParticleSystem(const World& w, double system) {
    // Turns away kNoParticles, 0, fractions and, through the negation, NaN before the cast to an
    // unsigned id.
    if (!(system >= 1) || std::floor(system) != system)
        return nullptr;
    return w.get<ParticleSystem>(static_cast<EntityId>(system));
}

void destroyParticleSystem(World& w, double system) {
    // This only marks the system; the world removes it in its sweep at the end of the frame.
    if (ParticleSystem* ps = findParticleSystem(w, system))
        ps->destroy();
}

ParticleTypes& particleTypes(World& w) {
    return w.roomState<ParticleTypes>();
}

double createParticleType(World& w, const ParticleType& t) {
    return particleTypes(w).create(t);
}

ParticleType* findParticleType(World& w, double type) {
    return particleTypes(w).find(type);
}

void destroyParticleType(World& w, double type) {
    particleTypes(w).destroy(type);
}

void burstParticles(World& w, double system, double type, double x, double y, int n) {
    ParticleSystem* ps = findParticleSystem(w, system);
    const ParticleType* t = particleTypes(w).find(type);
    if (ps && t)
        ps->burst(*t, x, y, n);
}

size_t liveParticles(const World& w) {
    size_t n = 0;
    w.each<ParticleSystem>([&](const ParticleSystem& ps) { n += ps.count(); });
    return n;
}

} // namespace md
