/*
 * Creates a run's particle system and types, emits bursts into it and removes it all again. The
 * handles live in the globals, so createRunParticles has to come before the emitters and
 * destroyRunParticles after them. The effects setting decides whether types are created and
 * whether bursts happen.
 */
#include "fx/ParticleEmitters.hpp"

#include "fx/ParticleCatalogue.hpp"
#include "platform/Compare.hpp"
#include "platform/input/Input.hpp"
#include "platform/particles/Particles.hpp"
#include "platform/runtime/World.hpp"
#include "shell/Depths.hpp"
#include "shell/Globals.hpp"

namespace md {

namespace {

bool effectsOn() {
    return eq(G.confShaders, 1);
}

struct DebugKey {
    Key key;
    double Globals::*type;
    int count;
};
constexpr DebugKey kDebugKeys[] = {
    {Key::Num1, &Globals::Particle1, 1},  {Key::Num2, &Globals::Particle2, 1},
    {Key::Num3, &Globals::Particle3, 1},  {Key::Num4, &Globals::Particle4, 1},
    {Key::Num5, &Globals::Particle5, 1},  {Key::Num6, &Globals::Particle6, 1},
    {Key::Num7, &Globals::Particle7, 1},  {Key::Num8, &Globals::Particle8, 1},
    {Key::Num9, &Globals::Particle9, 10}, {Key::Num0, &Globals::Particle10, 1},
};

} // namespace

void createRunParticles(World& w) {
    // Made even with effects off, so destroyRunParticles has a system to remove in either case.
    G.ps = createParticleSystem(w, depth::kParticles);
    if (!effectsOn())
        return;
    pt_slide_ini(w);
    pt_slowFall_ini(w);
    pt_weedUP_ini(w);
    pt_killEnnemies(w);
    imported_particles_ini(w);
}

void destroyRunParticles(World& w) {
    // Every run type, whatever the setting: with effects off they are all -1.
    for (const CatalogueEntry& e : kParticleCatalogue) {
        if (e.handle == &Globals::pt_smoke)
            continue;
        destroyParticleType(w, G.*e.handle);
        // Cleared so that no handle to a destroyed type outlives the run.
        G.*e.handle = kNoParticles;
    }
    destroyParticleSystem(w, G.ps);
    G.ps = kNoParticles;
}

void emitParticles(World& w, double type, double x, double y, int n) {
    if (effectsOn())
        burstParticles(w, G.ps, type, x, y, n);
}

void recolourWeedUp(World& w) {
    // Finds nothing when the type was not created, as with effects off.
    ParticleType* t = findParticleType(w, G.pt_weedUP1);
    if (!t)
        return;
    // The visual stream leaves the game stream, which picks backdrop frames, undisturbed.
    RandomStream& r = w.random().visual;
    const double h1 = static_cast<double>(r.integer(255));
    const double h2 = static_cast<double>(r.integer(255));
    t->color = {hsv(h1, 250, 250), hsv(h2, 250, 250)};
}

void emitDebugParticles(World& w) {
    if (!effectsOn())
        return;
    const Input& in = w.services.input;
    // Tests for held keys, so a key bursts on each call while down, and several can burst
    // together.
    for (const DebugKey& k : kDebugKeys)
        if (in.held(k.key))
            emitParticles(w, G.*k.type, w.pointerRoomX(), w.pointerRoomY(), k.count);
}

} // namespace md
