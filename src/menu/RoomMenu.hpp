#pragma once

#include "menu/MenuState.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/runtime/Entity.hpp"

namespace md {

// Controller of the menu room: the still opening scene, the records, the corner
// buttons with their three panels, and the ways into a run and out of the game.
class RoomMenu : public Entity {
public:
    std::string_view kind() const override { return "roomMenu"; }
    void create() override;
    void step() override;
    void draw(Canvas& c) override;
    void roomEnd() override;
    void fields(FieldVisitor& v) const override;

    // Start zone: a click inside it starts a run (strict edges).
    static bool inStartZone(double x, double y);

    // A one-shot on the menu's emitter, at the effects level of this moment.
    void playSound(std::string_view sound, int priority);

    bool anyPanelOpen() const;
    // Open, or still fading out.
    bool panelVisible() const;

    MenuStart start;
    MenuLogo logo;
    MenuButtons buttons;
    ConfigMenu config;
    StatsMenu stats;
    HelpMenu help;
    ExitMenu exit;
    Emitter fx_em;
    double incVolIniGame = 1.5;
    double volumeMasterMusic = 0.2;

    // This frame's input sets, as flags.
    double mClickPressd = 0, gamepadClickAsMouse = 0, gamepadClickAsMouseKeep = 0;

private:
    bool startRequested() const;
    void fadeButtons();
    void readBackInput(bool back);
};

} // namespace md
