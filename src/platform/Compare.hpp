#pragma once

// The game's rules treat two numbers closer than this as equal, so that
// a limit of n/60 seconds counted in steps of 1/60 is met after n steps.
namespace md {

inline constexpr double kEpsilon = 0.00001;

constexpr bool eq(double a, double b) {
    return (a > b ? a - b : b - a) < kEpsilon;
}
constexpr bool ne(double a, double b) {
    return !eq(a, b);
}
constexpr bool lt(double a, double b) {
    return a < b && !eq(a, b);
}
constexpr bool gt(double a, double b) {
    return a > b && !eq(a, b);
}
constexpr bool le(double a, double b) {
    return a < b || eq(a, b);
}
constexpr bool ge(double a, double b) {
    return a > b || eq(a, b);
}

// A value counts as true when it is above one half.
constexpr bool truthy(double v) {
    return gt(v, 0.5);
}

} // namespace md
