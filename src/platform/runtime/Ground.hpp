#pragma once

#include "platform/gfx/Mask.hpp"

namespace md {

// Answers whether a mask placed at a point is clear of solid ground. The live
// game asks the world; the automatic player asks a model of the chunks ahead,
// so both judge by the same rules.
class Ground {
public:
    virtual ~Ground() = default;
    virtual bool free(const Mask& m, double x, double y) const = 0;
    virtual bool pointSolid(double x, double y) const { return !free(Mask::point(), x, y); }
};

} // namespace md
