/*
 * Keeps the types in a list searched in turn by handle; a handle that is no whole number becomes
 * -1, an id no slot has, so find and destroy miss without a check of their own.
 */
#include "platform/particles/ParticleTypes.hpp"

#include <algorithm>
#include <cmath>

namespace md {

namespace {
// -1 when a handle is not a whole number from 0 up.
int idOf(double handle) {
    // The negated test also turns away NaN, and the 1e9 limit keeps the cast within int.
    if (!(handle >= 0) || handle > 1e9 || std::floor(handle) != handle)
        return -1;
    return static_cast<int>(handle);
}
} // namespace

double ParticleTypes::create(const ParticleType& t) {
    slots_.push_back({nextId_, t});
    return nextId_++;
}

ParticleType* ParticleTypes::find(double handle) {
    const int id = idOf(handle);
    for (Slot& s : slots_)
        if (s.id == id)
            return &s.type;
    return nullptr;
}

const ParticleType* ParticleTypes::find(double handle) const {
    return const_cast<ParticleTypes*>(this)->find(handle);
}

bool ParticleTypes::destroy(double handle) {
    const int id = idOf(handle);
    return std::erase_if(slots_, [&](const Slot& s) { return s.id == id; }) > 0;
}

} // namespace md
