#pragma once

#include "platform/particles/ParticleType.hpp"

#include <array>

namespace md {

class World;
struct Globals;

// The game's particle types, as data. Each routine creates its types and
// keeps their handles in the globals of the same names.
void pt_smoke_ini(World& w);
void pt_slide_ini(World& w);
void pt_slowFall_ini(World& w);
void pt_weedUP_ini(World& w);
void pt_killEnnemies(World& w);
void imported_particles_ini(World& w);

// A type of the catalogue and the global that holds its handle.
struct CatalogueEntry {
    const char* name;
    double Globals::*handle;
    const ParticleType& type;
};
// pt_smoke, then the run's types in the order the run sets them up.
extern const std::array<CatalogueEntry, 15> kParticleCatalogue;

} // namespace md
