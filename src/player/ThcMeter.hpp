#pragma once

#include "shell/ThcCeiling.hpp"

namespace md {

class Canvas;
class World;
struct View;

// The runner's THC meter: pickups pile up as a pending combo that is banked,
// multiplied, after a quiet second; the meter drains in proportion to its level.
// Its bar, drawn top right, sets the run's phase. The runner reports the
// combo's state, the bar's length and maxTHC (its table in Player.cpp).
struct ThcMeter {
    double maxCurrentTHC = kMaxCurrentTHC;
    double maxQuantityOfTHCLostPerSecond = 150;
    double maxTHC = 100;
    double quanLostTHCperSec = 0;
    double lostTHCperStep = 0;
    double comboFunValue = 1.3;
    double initializeComboWithQuantity = 3;
    double timeComboEnd = 1;
    double lastCountTHC = 0;
    double combo = 0;
    double timeCombo = 0;
    double comboValue = 0;
    double bonusCombo = 1;
    double bonusComboValue = 1;
    double combosValues = 0;
    double finalAddTHC = 0;
    double showBonusComboDifColor = 0;

    double MaxLengthBar = 52;
    double relationBarTHC = (8000.0 - 2 * 150) / 52;
    double currLength = 0;
    double widithBar = 2;
    double relVelFalse = 50;
    double timeWait = 0.25;
    double timw = 0;
    double velFade = 1.0 / 30, velFade2 = 1.0 / 30;
    double alph04 = 0;
    double alpBarTHC = 0;

    // Runner step, every frame.
    void comboUpdate();
    void drain();
    // Runner draw, every frame (the bar length also after death).
    void updateBarLength();
    void fadeIn();

    // The multiplier a count of pickups earns.
    double multiplierFor(double count) const;
};

} // namespace md
