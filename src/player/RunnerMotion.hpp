#pragma once

#include "platform/runtime/Ground.hpp"

namespace md {

// The held flags the runner reads: last frame's, since the mapper runs after it.
struct RunnerInput {
    bool up = false;
    bool down = false;
};

// The runner's vertical motion and pose flags: everything its movement rules
// read and write, kept apart from the entity so the automatic player can run
// the very same rules ahead of time. The runner reports the state it shows
// (its table in Player.cpp); the tunings and the rest are left out.
struct RunnerMotion {
    // Tuning, never changed.
    double grav = 0.3;
    double maxVerVel = 6;
    double jumpStrenght = 3;
    double jumpGrav = 0.05;
    double maxJumpTime = 0.2;
    double delayFallTime = 0.15;
    double slowFallingGrav = 0.1;
    double fastFallingGrav = 3;
    double jumpingSpaceTop = 5;
    double precisionCollision = 0.01;
    double slideTime = 0.75;
    double velSpriteSlide = 0.9;
    double velComeBackFromSliede = 0.9 * 1.4;

    // State.
    double x = 96, y = 100;
    double vSpeed = 0; // mirrors the global of that name
    double jump = 0;
    double JumpTime = 0;
    double delFallTime = 0;
    double slowFalling = 0;
    double fastFalling = 0;
    double slide = 0;
    double varGrav = 1;
    double relClickKeep = 1;
    double relContDown = 1;
    double slideTimer = 0;
    double slideImage = 0;
    double iniBackSlide = 0;
    double psj = 1;
    double ase = 0;
    bool slideShape = false; // the slide mask is in use

    const Mask* standMask = nullptr;
    const Mask* slideMask = nullptr;
    double slideFrames = 8;   // frame count of the slide image
    double bottomLimit = 216; // the landing snap never searches below this y

    const Mask& shape() const { return slideShape && slideMask ? *slideMask : *standMask; }
    bool free(const Ground& g, double d) const { return g.free(shape(), x, y + d); }
    bool onGround(const Ground& g) const { return !free(g, 1); }

    // What a frame of the rules asks the world to do besides moving.
    struct Events {
        bool jumpSound = false;
        bool slideSound = false;
        bool slideParticle = false;
        bool slideEnded = false;
        bool slideStop = false; // not sliding: the slide sound is cut off
    };

    // The movement block; while the camera pans only the speed applies.
    void move(const Ground& g, RunnerInput in, bool cameraPanning, Events& ev);
    // The slide's state machine; runs every frame, also after death.
    void slideState(RunnerInput in, Events& ev);

private:
    void landingSnap(const Ground& g);
};

} // namespace md
