#include "results/Death.hpp"

#include "platform/Compare.hpp"
#include "platform/gfx/SpriteBank.hpp"
#include "platform/runtime/Fields.hpp"
#include "platform/runtime/World.hpp"
#include "player/Player.hpp"
#include "player/PlayerCollPoints.hpp"
#include "player/RunEnds.hpp"
#include "results/StatsFile.hpp"
#include "run/RunSound.hpp"
#include "shell/Depths.hpp"
#include "shell/Globals.hpp"

namespace md {

void Death::create() {
    depth = depth::kResults;
    const int backgrounds = world().services.sprites.get("spr_bg_death").frames;
    indexImBG = static_cast<double>(world().random().visual.integer(backgrounds - 1));
}

void Death::step() {
    checkFallAndWall();
    if (eq(G.death, 1)) {
        parkRunner();
        saveStats = 1;
        if (eq(psdactive, 1)) {
            playRunEffect(world(), "snd_death", 0.7, 1.3, 2, true);
            psdactive = 0;
        }
    }
    if (eq(saveStats, 1) && eq(showMenu, 0))
        takeResults();
}

void Death::checkFallAndWall() {
    // Walls are forgiven for the first second: the check arms on the 61st frame.
    if (lt(countTime, 1))
        countTime += 1.0 / 60;
    else
        ready = 1;
    const Player* p = world().find<Player>();
    if (!p)
        return;
    // Judged with the standing height even while sliding.
    const double standH = world().services.sprites.get("spr_player_mask").height;
    if (fellOut(p->y, standH, world().roomHeight()))
        G.death = 1;
    // The probes are last frame's: they are taken in the draw phase.
    if (eq(ready, 1) && intoWall(PlayerCollPoints::frontSum()))
        G.death = 1;
}

void Death::parkRunner() {
    // The runner's own movement stops at death; it drifts off with the world,
    // feet on the room's top edge, out of sight.
    Player* p = world().find<Player>();
    if (!p)
        return;
    if (gt(p->x, 0))
        p->x -= G.currHotVel;
    p->y = 0;
}

void Death::takeResults() {
    finalRunDistance = G.runDistance;
    finalRunTimeS = G.runTimeS + 60 * G.runTimeM;
    finalRunTHC = G.runTHC;

    // Only a value strictly above its record is one, and only one the file
    // holds now earns its badge.
    const RecordsWritten beat =
        saveRun({finalRunDistance, finalRunTimeS, finalRunTHC},
                {G.savedDistanceRecord, G.savedTimeRecord, G.savedTHCRecord});
    distanceRecord = beat.distance ? 1 : 0;
    timeRecord = beat.time ? 1 : 0;
    THCRecord = beat.THC ? 1 : 0;

    saveStats = 0;
    showMenu = 1;
    deathTimeS = finalRunTimeS;
}

namespace {

constexpr auto kFields = fieldTable<Death>({
    field<&Death::countTime>("countTime"),
    field<&Death::ready>("ready"),
    field<&Death::saveStats>("saveStats"),
    field<&Death::showMenu>("showMenu"),
    field<&Death::psdactive>("psdactive"),
    field<&Death::distanceRecord>("distanceRecord"),
    field<&Death::timeRecord>("timeRecord"),
    field<&Death::THCRecord>("THCRecord"),
    field<&Death::finalRunDistance>("finalRunDistance"),
    field<&Death::finalRunTimeS>("finalRunTimeS"),
    field<&Death::finalRunTHC>("finalRunTHC"),
    field<&Death::deathTimeS>("deathTimeS"),
    field<&Death::deathTimeM>("deathTimeM"),
    field<&Death::acurrentAlphaBGscreen>("acurrentAlphaBGscreen"),
    field<&Death::alphaTitle>("alphaTitle"),
    field<&Death::alphaTx>("alphaTx"),
    field<&Death::alphaSh>("alphaSh"),
    field<&Death::sizeChrono>("sizeChrono"),
    field<&Death::indexImBG>("indexImBG"),
    field<&Death::shakeCreate>("shakeCreate"),
    field<&Death::timeToQuitScreen>("timeToQuitScreen"),
    field<&Death::timeToQuitScreenCalc>("timeToQuitScreenCalc"),
    field<&Death::unpressedButtons>("unpressedButtons"),
});

} // namespace

void Death::fields(FieldVisitor& v) const {
    visitFields(*this, kFields, v);
}

} // namespace md
