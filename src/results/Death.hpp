#pragma once

#include "platform/runtime/Entity.hpp"

#include <string>

namespace md {

class Input;

// The run's end. While the run goes on it hosts the fall and wall checks; in
// the first frame of death it takes the run's values and writes the records,
// then draws the results over the still-running world until a leave input.
class Death : public Entity {
public:
    std::string_view kind() const override { return "death"; }
    void create() override;
    void step() override;
    void draw(Canvas& c) override;
    void fields(FieldVisitor& v) const override;

    // Wall check arming
    double countTime = 0;
    double ready = 0;

    // Death and the taking of the results
    double saveStats = 0;
    double showMenu = 0;
    double psdactive = 1;
    double distanceRecord = 0, timeRecord = 0, THCRecord = 0;
    double finalRunDistance = 0, finalRunTimeS = 0, finalRunTHC = 0;
    double deathTimeS = 0, deathTimeM = 0;
    double timingDeathScreen = 0.3; // unreported: fixed

    // The results screen. Unreported down to velVarSize: tunings, fixed.
    double alphaBGscreen = 0.3;
    double velAlphaBG = 0.15;
    double velAlphaTit = 0.15;
    double velAlphaTx = 0.07;
    double alphaShadow = 0.32;
    double velAlphaSh = 0.32 * 0.15;
    double disShaadow = 0.8;
    double sizeTxtDS = 80;
    double velVarSize = 0.15;
    double sizeChrono = 0;
    double acurrentAlphaBGscreen = 0, alphaTitle = 0, alphaTx = 0, alphaSh = 0;
    double indexImBG = 0;
    double shakeCreate = 0;
    double timeToQuitScreen = 0, timeToQuitScreenCalc = 0;
    double unpressedButtons = 1;

    // "MM:SS:HH" of the shown time, after deathTimeS has been split.
    std::string timeText() const;

private:
    void checkFallAndWall();
    void parkRunner();
    void takeResults();
    // DeathScreen.cpp
    void startShake();
    void fade();
    void drawValues(Canvas& c);
    // DeathLeave.cpp
    void waitAndLeave();
    bool leaveInput(const Input& in) const;
};

} // namespace md
