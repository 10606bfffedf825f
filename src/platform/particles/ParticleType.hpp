#pragma once

#include "platform/gfx/Canvas.hpp"
#include "platform/gfx/Color.hpp"

#include <array>
#include <cstdint>
#include <string_view>

namespace md {

// The built-in shapes: soft white images in assets/particles that a particle's
// colour tints. A size factor of 1 draws the image at one world pixel per image
// pixel: 64 x 64 world pixels for every shape but the pixel, which is one world
// pixel, so a factor of 0.5 on a sphere is a ball 32 pixels across.
enum class ParticleShape : uint8_t {
    Pixel,
    Square,
    Sphere,
    Flare,
    Spark,
    Ring,
    Explosion,
    Cloud,
    Smoke
};
inline constexpr int kParticleShapes = 9;

// The sprite that draws a shape ("spr_pt_sphere").
std::string_view shapeSprite(ParticleShape s);

// A quantity that starts at a value drawn from [min, max), changes by incr
// every frame and sways by up to wiggle either side.
//
// The sway is a sine, not noise: each particle draws a phase p at birth and a
// quantity with wiggle w reads w * sin(p + k + 2 pi * age / kWigglePeriod) above
// its base, k a fixed offset per quantity so that size, speed, direction and
// orientation do not sway in step. The sway never feeds back into the base, so
// a wiggle changes neither a quantity's mean nor its drift.
struct ParticleRamp {
    double min = 0, max = 0, incr = 0, wiggle = 0;
    friend bool operator==(const ParticleRamp&, const ParticleRamp&) = default;
};
inline constexpr double kWigglePeriod = 12; // frames

// One value for the whole life, two (start, end) blended over it, or three
// (start, middle at half life, end).
template <class T> struct LifeBlend {
    std::array<T, 3> v{};
    int n = 1;

    constexpr LifeBlend(T a) : v{a, a, a}, n(1) {}
    constexpr LifeBlend(T a, T b) : v{a, b, b}, n(2) {}
    constexpr LifeBlend(T a, T b, T c) : v{a, b, c}, n(3) {}

    // t runs from 0 at birth to 1 in the last frame of the life.
    T at(double t) const;
    friend bool operator==(const LifeBlend&, const LifeBlend&) = default;
};

struct ParticleScale {
    double x = 1, y = 1;
    friend bool operator==(const ParticleScale&, const ParticleScale&) = default;
};
// Pixels per frame per frame towards a direction (degrees, counter-clockwise).
struct ParticleGravity {
    double amount = 0, direction = 270;
    friend bool operator==(const ParticleGravity&, const ParticleGravity&) = default;
};
// Frames, a whole number drawn from min to max inclusive.
struct ParticleLife {
    int min = 100, max = 100;
    friend bool operator==(const ParticleLife&, const ParticleLife&) = default;
};

// How a particle starts, changes and dies. Speeds are pixels per frame and
// angles degrees, counter-clockwise, 0 to the right and 90 up. Size and speed
// stop at 0: a shrinking particle vanishes, a slowing one stops. Fields a type
// leaves alone keep the neutral values below.
struct ParticleType {
    ParticleShape shape = ParticleShape::Pixel;
    ParticleRamp size{1, 1, 0, 0};
    ParticleScale scale{};
    LifeBlend<Rgb> color{kWhite};
    LifeBlend<double> alpha{1.0};
    ParticleRamp speed{};
    ParticleRamp direction{};
    ParticleGravity gravity{};
    ParticleRamp orientation{};
    // The drawn angle is the orientation plus the direction of motion.
    bool followsMotion = false;
    Blend blend = Blend::Normal;
    ParticleLife life{};

    friend bool operator==(const ParticleType&, const ParticleType&) = default;
};

} // namespace md
