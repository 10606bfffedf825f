#include "player/RunnerMotion.hpp"

#include "platform/Compare.hpp"

#include <cmath>

namespace md {

namespace {
constexpr double kStep = 1.0 / 60;
}

void RunnerMotion::landingSnap(const Ground& g) {
    // Walks down in 0.01 steps while the next step is clear. Masks sample at the
    // floor of the position, so only steps that cross a pixel row need a test.
    while (lt(y, bottomLimit)) {
        const double next = y + precisionCollision;
        if (pixelOf(next) != pixelOf(y) && !g.free(shape(), x, next))
            break;
        y = next;
    }
    vSpeed = 0;
}

void RunnerMotion::move(const Ground& g, RunnerInput in, bool cameraPanning, Events& ev) {
    if (!cameraPanning) {
        // 1. Gravity
        if (lt(vSpeed, maxVerVel))
            vSpeed += grav * varGrav;

        // 2. Landing snap, also after rising into a ceiling
        if (!free(g, vSpeed) && free(g, 0))
            landingSnap(g);

        // 3. Up input
        if (in.up) {
            if (onGround(g)) {
                if (eq(relClickKeep, 1) && eq(slowFalling, 0) && eq(slide, 0) && eq(vSpeed, 0) &&
                    free(g, -jumpingSpaceTop)) {
                    jump = 1;
                    vSpeed = -jumpStrenght;
                    relClickKeep = 0;
                }
            } else if (eq(relClickKeep, 1) && eq(jump, 0) && gt(vSpeed, 0)) {
                slowFalling = 1;
                relClickKeep = 0;
            }
            delFallTime = 0;
        } else {
            if (eq(jump, 1)) {
                delFallTime += kStep;
                if (ge(delFallTime, delayFallTime)) {
                    delFallTime = 0;
                    jump = 0;
                    JumpTime = 0; // or a short tap would leave the next jump a shorter phase
                }
            }
            slowFalling = 0;
            relClickKeep = 1;
        }

        // 4.
        if (eq(jump, 0))
            delFallTime = 0;
        if (eq(slowFalling, 1) && onGround(g))
            slowFalling = 0;

        // 5. Jump phase
        if (eq(jump, 1)) {
            JumpTime += kStep;
            varGrav = jumpGrav;
            if (ge(JumpTime, maxJumpTime)) {
                jump = 0;
                JumpTime = 0;
            }
            if (eq(psj, 1)) {
                ev.jumpSound = true;
                psj = 0;
            }
        }
        if (eq(jump, 0))
            psj = 1;

        // 6. Down input: a slide may begin just before touching down.
        if (in.down) {
            if (onGround(g) || (!free(g, std::fabs(vSpeed)) && eq(fastFalling, 0))) {
                if (eq(relContDown, 1) && eq(fastFalling, 0)) {
                    slide = 1;
                    relContDown = 0;
                }
            } else if (eq(relContDown, 1) && eq(slide, 0) && eq(jump, 0)) {
                fastFalling = 1;
                relContDown = 0;
            }
        } else {
            relContDown = 1;
        }

        // 7. Gravity factor for the next frame
        if (eq(fastFalling, 1)) {
            varGrav = fastFallingGrav;
            if (!free(g, vSpeed) || onGround(g))
                fastFalling = 0; // the factor 3 still applies next frame
        } else if (eq(slowFalling, 1)) {
            varGrav = slowFallingGrav;
        } else if (eq(jump, 1)) {
            varGrav = jumpGrav;
        } else {
            varGrav = 1;
        }
    }
    // 8.
    y += vSpeed;
}

void RunnerMotion::slideState(RunnerInput in, Events& ev) {
    if (eq(slide, 0)) {
        iniBackSlide = 0;
        ase = 0;
        ev.slideStop = true; // a frame after the slide ended
        return;
    }
    if (eq(slowFalling, 1) || eq(fastFalling, 1))
        return; // frozen until the glide or fast fall ends

    slideShape = true;
    slideTimer += kStep;
    if (eq(iniBackSlide, 1)) {
        slideImage -= velComeBackFromSliede;
        if (le(slideImage, velComeBackFromSliede)) {
            slideShape = false;
            slideTimer = 0;
            slideImage = 0;
            slide = 0;
            ev.slideEnded = true;
        }
    }
    // Also in the frame that ended the slide: with down still held the next slide
    // starts from 0.9.
    if (ge(slideTimer, slideTime) || in.up || !in.down)
        iniBackSlide = 1;
    else if (lt(slideImage, slideFrames - velSpriteSlide))
        slideImage += velSpriteSlide;
    ev.slideParticle = true;
    if (eq(ase, 0)) {
        ev.slideSound = true;
        ase = 1;
    }
}

} // namespace md
