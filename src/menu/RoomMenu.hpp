#pragma once

#include "platform/audio/Audio.hpp"
#include "platform/runtime/Entity.hpp"

namespace md {

// Controller of the menu room: the still opening scene, the records, and the
// way into a run.
class RoomMenu : public Entity {
public:
    std::string_view kind() const override { return "roomMenu"; }
    void create() override;
    void step() override;
    void draw(Canvas& c) override;
    void roomEnd() override;

    // Start zone: a click inside it starts a run (strict edges).
    static bool inStartZone(double x, double y);

    double startGame = 0;
    double timingStartgame = 0, timeStGm = 0;
    double subimg = 0;
    double flash = 0, timeToFlashCountDown = 0, createShake = 1, alphaFlash = 0, pssg = 0;
    double retardFlashAndShake = 0.35, velAlphaFlash = 0.1, velocityAlphaLogo = 0.2;
    double alphaButtons = 1;
    double ScaleLogo = 4, logoScaleVariation = 7, scaleLogoVel = 0.1;
    double logoRotVariation = 2.5, rootLogoVel = 0.06;
    double alphaLogo = 1, ScLog = 0, RtLog = 0;
    Emitter fx_em;
    double incVolIniGame = 1.5;
    double volumeMasterMusic = 0.2;

private:
    bool startRequested() const;
    // The settings panel is not built yet: until it is, it is never open.
    bool settingsPanelOpen() const { return false; }
    // Nor is any panel seen fading out.
    bool panelVisible() const { return false; }
};

} // namespace md
