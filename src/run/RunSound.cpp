/*
 * Plays run effects through the one emitter RoomGame owns, retuning it before each sound; without
 * a RoomGame nothing plays.
 */
#include "run/RunSound.hpp"

#include "platform/runtime/World.hpp"
#include "run/RoomGame.hpp"
#include "shell/Globals.hpp"

namespace md {

void playRunEffect(World& world, std::string_view sound, double pitchLo, double pitchHi,
                   double gainDivisor, bool resetPitch) {
    RoomGame* game = world.find<RoomGame>();
    if (!game)
        return;
    Emitter& em = game->fx_em;
    // Uses the visual generator, leaving the game generator that draws chunks untouched.
    em.pitch = world.random().visual.real(pitchLo, pitchHi);
    em.gain = G.FXsoundsLvl / gainDivisor;
    world.services.audio.playOn(em, sound, 10);
    if (resetPitch)
        em.pitch = 1;
}

} // namespace md
