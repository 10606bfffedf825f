#pragma once

#include "platform/particles/ParticleType.hpp"
#include "platform/runtime/Entity.hpp"

#include <cstdint>
#include <vector>

namespace md {

class RandomStream;
struct Sprite;

// A container of live particles in world coordinates, drawn at its depth.
// Particles age and move in the begin step, before anything of the frame emits,
// so a particle is drawn first where it was born and lives exactly its life in
// drawn frames. They are kept oldest first in one flat array and drawn in that
// order, newest on top.
class ParticleSystem : public Entity {
public:
    std::string_view kind() const override { return "ps"; }
    void beginStep() override;
    void draw(Canvas& c) override;
    void fields(FieldVisitor& v) const override;

    // n particles of a type at a world point, drawn from the visual stream.
    // A particle keeps the parameters its type had when it was born.
    void burst(const ParticleType& t, double px, double py, int n);
    void clear();
    size_t count() const { return particles_.size(); }

    // What one particle shows this frame, for tests and tools.
    struct Look {
        double x = 0, y = 0, size = 0, direction = 0, angle = 0, alpha = 0;
        Rgb color{};
        int age = 0, life = 0;
    };
    Look look(size_t i) const;

private:
    struct Particle {
        float x, y;
        float speed, direction; // bases, before the sway
        float size, orientation;
        float phase;
        int32_t age, life;
        uint32_t stamp;
    };
    // A copy of a type as its particles were born with it, shared by them.
    struct Stamp {
        ParticleType type;
        const Sprite* sprite = nullptr;
        float gravityX = 0, gravityY = 0;
        uint32_t users = 0;
    };

    uint32_t stampFor(const ParticleType& t);
    void advance(Particle& p, const Stamp& s) const;

    std::vector<Particle> particles_;
    std::vector<Stamp> stamps_;
};

} // namespace md
