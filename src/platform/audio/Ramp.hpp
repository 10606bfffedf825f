#pragma once

#include <cstddef>

namespace md {

// A value that moves to a new target in a straight line over some frames
// instead of jumping: a jump in a gain is heard as a click.
class Ramp {
public:
    Ramp() = default;
    explicit Ramp(float v) : value_(v), target_(v) {}

    void set(float target, size_t frames) {
        target_ = target;
        left_ = frames;
        if (left_ == 0)
            value_ = target;
        else
            delta_ = (target - value_) / float(frames);
    }
    // The value for the next frame.
    float next() {
        if (left_ > 0) {
            --left_;
            value_ = left_ == 0 ? target_ : value_ + delta_;
        }
        return value_;
    }
    float value() const { return value_; }
    float target() const { return target_; }
    bool settled() const { return left_ == 0; }

private:
    float value_ = 0, target_ = 0, delta_ = 0;
    size_t left_ = 0;
};

} // namespace md
