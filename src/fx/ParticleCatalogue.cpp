/*
 * Holds the settings of fifteen particle types as constants and turns them into live types on
 * request. The catalogue ties each constant to the global that keeps its handle, and the routines
 * at the end create types by their position in it. Creating a type fills in its handle, which the
 * emitters later pass on to choose what to burst. The constants remain the starting values; a live
 * type can be altered afterwards, as recolourWeedUp does with its colours.
 */
#include "fx/ParticleCatalogue.hpp"

#include "platform/particles/Particles.hpp"
#include "shell/Globals.hpp"

namespace md {

namespace {

using S = ParticleShape;
constexpr Rgb kGrey{128, 128, 128}, kRed{255, 0, 0}, kPink{255, 128, 192};
constexpr Rgb kYellow{255, 255, 0}, kBlue{0, 0, 255};
// For orientations that start at 0 and neither turn nor wiggle.
constexpr ParticleRamp kStill{0, 0, 0, 0};

// Ramps read {min, max, increment per frame, wiggle}; gravity {amount, towards}.

const ParticleType kSmoke{
    .shape = S::Square,
    .size = {0.02, 0.05, +0.002, 0},
    .scale = {1, 1},
    .color = {kWhite, kGrey},
    .alpha = {0.75, 0.4},
    .speed = {0.6, 1, -0.0015, 0.01},
    .direction = {85, 95, +0.05, 0.01},
    .orientation = kStill,
    .followsMotion = false,
    .blend = Blend::Normal,
    .life = {10, 30},
};

// Shares its colours, alpha and speed with kSmoke, but is smaller and has a shorter maximum life.
// Its gravity points away from its starting direction, so the path bends as it goes.
const ParticleType kSlide{
    .shape = S::Square,
    .size = {0.008, 0.02, +0.0003, 0},
    .scale = {1, 1},
    .color = {kWhite, kGrey},
    .alpha = {0.75, 0.4},
    .speed = {0.6, 1, -0.0015, 0.01},
    .direction = {150, 170, +0.05, 0.01},
    .gravity = {0.01, 270},
    .orientation = kStill,
    .followsMotion = false,
    .blend = Blend::Normal,
    .life = {10, 20},
};

// Direction and gravity are both 185, so gravity speeds the particles up without bending their
// path: 0.01 gained against 0.0015 lost per frame. The 4 to 0.75 scale stretches the square into a
// streak.
const ParticleType kSlowFall{
    .shape = S::Square,
    .size = {0.005, 0.015, -0.0003, 0},
    .scale = {4, 0.75},
    .color = {kWhite, kGrey},
    .alpha = {0.6, 0.1},
    .speed = {1.3, 2.5, -0.0015, 0.01},
    .direction = {185, 185, 0, 0},
    .gravity = {0.01, 185},
    .orientation = kStill,
    .followsMotion = false,
    .blend = Blend::Normal,
    .life = {10, 20},
};

// The pickup gives it new colours before every burst.
const ParticleType kWeedUp{
    .shape = S::Square,
    .size = {0.02, 0.1, 0, 0},
    .scale = {1, 1},
    .color = {kRed, kPink},
    .alpha = {1, 0},
    .speed = {1.2, 1.7, 0, 1},
    .direction = {0, 359, +5, 20},
    .orientation = {0, 0, +5, 20},
    .followsMotion = true,
    .blend = Blend::Additive,
    .life = {30, 60},
};

// The alpha rises from 0 to 0.6 and falls back to 0.2, so particles fade in but are still visible
// when they end. Even the slowest keeps moving: 2 less 30 frames of 0.05 leaves 0.5.
const ParticleType kKillEnemies{
    .shape = S::Pixel,
    .size = {0.15, 0.6, +0.01, 0},
    .scale = {3, 15},
    .color = {kYellow, kWhite, kYellow},
    .alpha = {0, 0.6, 0.2},
    .speed = {2, 5, -0.05, 0},
    .direction = {0, 359, +1, 0},
    .orientation = kStill,
    .followsMotion = true,
    .blend = Blend::Additive,
    .life = {10, 30},
};

// The ten test types of the digit keys and the record shower, all additive.

const ParticleType kParticle1{
    .shape = S::Smoke,
    .size = {0.1, 0.1, +0.01, 0},
    .scale = {1, 1},
    .color = {kYellow, kWhite},
    .alpha = {1, 1, 0},
    .speed = {2, 3, -0.1, 0},
    .direction = {0, 359, 0, 0},
    .orientation = kStill,
    .followsMotion = true,
    .blend = Blend::Additive,
    .life = {20, 50},
};

// Has the colours, alpha, turning and wiggle of kWeedUp on a different shape with a longer life.
// At 5 degrees a frame a full turn takes 72 frames, so the longer-lived ones complete it.
const ParticleType kParticle2{
    .shape = S::Flare,
    .size = {0.1, 0.2, 0, 0},
    .scale = {5, 1},
    .color = {kRed, kPink},
    .alpha = {1, 0},
    .speed = {2, 2, 0, 1},
    .direction = {0, 359, +5, 20},
    .orientation = {0, 0, +5, 20},
    .followsMotion = true,
    .blend = Blend::Additive,
    .life = {60, 120},
};

// Fast and brief: between 5 frames at speed 5 and 10 frames at speed 10, a particle covers 25 to
// 100. Shrinking takes off 0.1 at most, which the smallest starting size just covers.
const ParticleType kParticle3{
    .shape = S::Sphere,
    .size = {0.1, 0.5, -0.01, 0},
    .scale = {1, 1},
    .color = {{128, 255, 255}, {0, 128, 255}, kBlue},
    .alpha = {0.3, 0},
    .speed = {5, 10, 0, 0},
    .direction = {0, 359, 0, 0},
    .orientation = kStill,
    .followsMotion = true,
    .blend = Blend::Additive,
    .life = {5, 10},
};

// Starts tiny and almost still, then swells: after 55 frames the size is 0.01 + 1.1 = 1.11. Lives
// begin at 1, so some vanish almost at once.
const ParticleType kParticle4{
    .shape = S::Cloud,
    .size = {0.01, 0.01, +0.02, 0},
    .scale = {1, 1},
    .color = {{255, 255, 128}, {255, 128, 64}, {128, 64, 0}},
    .alpha = {1, 0},
    .speed = {0.01, 0.01, +0.01, 0},
    .direction = {0, 359, 0, 20},
    .orientation = {0, 359, 0, 20},
    .followsMotion = false,
    .blend = Blend::Additive,
    .life = {1, 55},
};

// Equal bounds give every particle a life of 20, so a burst ends together, grown from 0.05 to
// 0.25.
const ParticleType kParticle5{
    .shape = S::Spark,
    .size = {0.05, 0.05, +0.01, 0},
    .scale = {1, 1},
    .color = {kRed, kWhite},
    .alpha = {0.8, 0},
    .speed = {0.1, 1, -0.01, 5},
    .direction = {0, 359, 0, 0},
    .orientation = {0, 359, 0, 20},
    .followsMotion = false,
    .blend = Blend::Additive,
    .life = {20, 20},
};

// The slowdown never stops a ring: 80 frames of 0.01 take 0.8 off a speed of 1, wiggle aside.
const ParticleType kParticle6{
    .shape = S::Ring,
    .size = {0.3, 0.3, +0.01, 0},
    .scale = {1, 2},
    .color = {{255, 255, 128}},
    .alpha = {0.2, 0},
    .speed = {1, 1, -0.01, 1},
    .direction = {0, 359, 0, 1},
    .orientation = kStill,
    .followsMotion = true,
    .blend = Blend::Additive,
    .life = {40, 80},
};

// Differs from kKillEnemies only in its size range and its middle alpha, 0.5 against 0.6. They are
// separate constants, so tuning one leaves the other alone.
const ParticleType kParticle7{
    .shape = S::Pixel,
    .size = {0.19, 0.79, +0.01, 0},
    .scale = {3, 15},
    .color = {kYellow, kWhite, kYellow},
    .alpha = {0, 0.5, 0.2},
    .speed = {2, 5, -0.05, 0},
    .direction = {0, 359, +1, 0},
    .orientation = kStill,
    .followsMotion = true,
    .blend = Blend::Additive,
    .life = {10, 30},
};

// Size and life have no spread, so all particles grow alike, from 0.5 to 1.1 over 60 frames.
const ParticleType kParticle8{
    .shape = S::Explosion,
    .size = {0.5, 0.5, +0.01, 0},
    .scale = {1, 1},
    .color = {kWhite},
    .alpha = {0.5, 0},
    .speed = {1, 4, 0, 0},
    .direction = {0, 359, 0, 0},
    .orientation = {0, 359, 0, 0},
    .followsMotion = true,
    .blend = Blend::Additive,
    .life = {60, 60},
};

// Gains speed where most types here lose it or hold it: 35 frames add 1.75.
const ParticleType kParticle9{
    .shape = S::Square,
    .size = {0.1, 0.4, 0, 0},
    .scale = {1, 3.88},
    .color = {{156, 126, 74}, {7, 139, 56}, {125, 109, 168}},
    .alpha = {0.51, 0.32, 0.07},
    .speed = {4.23, 7.57, +0.05, 0},
    .direction = {0, 359, +1, 0},
    .orientation = kStill,
    .followsMotion = false,
    .blend = Blend::Additive,
    .life = {33, 35},
};

// Alpha starts and ends at 0, so even the largest flares appear and vanish without a jump.
const ParticleType kParticle10{
    .shape = S::Flare,
    .size = {0.1, 1.5, +0.01, 0},
    .scale = {0.5, 0.5},
    .color = {kWhite},
    .alpha = {0, 0.3, 0},
    .speed = {1.5, 2.5, 0, 0},
    .direction = {0, 359, 0, 5},
    .orientation = kStill,
    .followsMotion = true,
    .blend = Blend::Additive,
    .life = {30, 70},
};

// Overwrites the handle without destroying the type it named, so an earlier type has to be
// destroyed first.
void make(World& w, const CatalogueEntry& e) {
    G.*e.handle = createParticleType(w, e.type);
}

} // namespace

// The order is relied on: the first five entries are fetched by index below and the rest as a
// range, so inserting one among them means changing those indices. Entries refer to the constants
// above rather than copying them.
const std::array<CatalogueEntry, 15> kParticleCatalogue{{
    {"pt_smoke", &Globals::pt_smoke, kSmoke},
    {"pt_slide", &Globals::pt_slide, kSlide},
    {"pt_slowFall", &Globals::pt_slowFall, kSlowFall},
    {"pt_weedUP1", &Globals::pt_weedUP1, kWeedUp},
    {"pt_killEnnemies1", &Globals::pt_killEnnemies1, kKillEnemies},
    {"Particle1", &Globals::Particle1, kParticle1},
    {"Particle2", &Globals::Particle2, kParticle2},
    {"Particle3", &Globals::Particle3, kParticle3},
    {"Particle4", &Globals::Particle4, kParticle4},
    {"Particle5", &Globals::Particle5, kParticle5},
    {"Particle6", &Globals::Particle6, kParticle6},
    {"Particle7", &Globals::Particle7, kParticle7},
    {"Particle8", &Globals::Particle8, kParticle8},
    {"Particle9", &Globals::Particle9, kParticle9},
    {"Particle10", &Globals::Particle10, kParticle10},
}};

// Kept apart from the run's set: createRunParticles does not call it and destroyRunParticles skips
// its type, so the caller has to see to its cleanup.
void pt_smoke_ini(World& w) {
    make(w, kParticleCatalogue[0]);
}
void pt_slide_ini(World& w) {
    make(w, kParticleCatalogue[1]);
}
void pt_slowFall_ini(World& w) {
    make(w, kParticleCatalogue[2]);
}
void pt_weedUP_ini(World& w) {
    make(w, kParticleCatalogue[3]);
}
void pt_killEnnemies(World& w) {
    make(w, kParticleCatalogue[4]);
}
void imported_particles_ini(World& w) {
    // Starts after the five types that have their own routines, so an entry appended to the
    // catalogue is created here too.
    for (size_t i = 5; i < kParticleCatalogue.size(); ++i)
        make(w, kParticleCatalogue[i]);
}

} // namespace md
