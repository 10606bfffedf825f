#pragma once

#include "platform/audio/Audio.hpp"
#include "platform/runtime/Entity.hpp"
#include "run/ChunkTable.hpp"

#include <deque>
#include <functional>

namespace md {

// Controller of the run room: makes the run's entities, serves chunk requests,
// keeps the distance and the clock, pans the camera in, ends the run on the
// quit inputs and turns the runner's bar into the run's phase.
class RoomGame : public Entity {
public:
    // Makes what the launch adds to a run (the automatic player), once the
    // run's own entities exist; the composition root hands it in.
    using LaunchHelpers = std::function<void(World&)>;
    explicit RoomGame(LaunchHelpers helpers = {}) : launchHelpers_(std::move(helpers)) {}
    std::string_view kind() const override { return "roomGame"; }
    void create() override;
    void step() override;
    void roomEnd() override;
    void fields(FieldVisitor& v) const override;

    enum class Phase { Soft, Normal, Hard };
    // Strict bounds: exactly 30 % is still soft, exactly 80 % still normal.
    static Phase phaseFor(double currLength, double maxLength, double trans1_2, double trans2_3);

    double chunk_1Pos = 0; // the first requested chunk starts this much further left
    double j7hf = 0;       // 1 once the first chunk request has been served
    double endGame = 0;
    double toCreateObjRec = 1;
    double camVel = 0;
    // Unreported: tunings, fixed.
    double maxCamVel = 3;
    double camAcc = 0.1;
    double distancePlayerLeftScreen = 30;
    double finalPosition = 0;
    double createPlayerPosition = 96; // unreported: fixed
    std::array<std::array<int, kPoolColumns>, 4> compLvlsArr{};
    Emitter fx_em;
    double trans1_2 = 30, trans2_3 = 80; // unreported: fixed
    double timeTransMusic = 3;           // unreported: fixed
    // Chunk numbers to make next instead of drawing them, for tests and for
    // reviewing the terrain.
    std::deque<int> forcedChunks;

private:
    LaunchHelpers launchHelpers_;
    void serveChunkRequest();
    void advanceClock();
    void placeRecordMarker();
    void panCamera();
    void readQuitInputs();
    void updatePhase();
};

} // namespace md
