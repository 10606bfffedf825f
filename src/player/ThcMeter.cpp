#include "player/ThcMeter.hpp"

#include "platform/Compare.hpp"
#include "platform/Maths.hpp"
#include "shell/Globals.hpp"

#include <cmath>

namespace md {

double ThcMeter::multiplierFor(double count) const {
    return gt(count, initializeComboWithQuantity) ? power(count, comboFunValue) - count : 1;
}

void ThcMeter::comboUpdate() {
    if (ne(lastCountTHC, G.toAddTHC)) {
        // Several pickups in one frame make one step.
        lastCountTHC = G.toAddTHC;
        combo += 1;
        timeCombo = 0;
    } else if (gt(lastCountTHC, 0)) {
        timeCombo += 1.0 / 60;
    } else {
        timeCombo = 0;
    }
    comboValue = multiplierFor(combo);
    if (eq(G.addBonusComboValue, 1)) {
        bonusCombo += 1;
        G.addBonusComboValue = 0;
        timeCombo = 0;
        showBonusComboDifColor = 1;
    }
    bonusComboValue = bonusCombo;
    combosValues = comboValue * bonusComboValue;
    finalAddTHC = lastCountTHC * combosValues;
    if (ge(timeCombo, timeComboEnd)) {
        G.runTHC += finalAddTHC;
        G.currentTHC += finalAddTHC;
        timeCombo = 0;
        G.toAddTHC = 0;
        combo = 0;
        finalAddTHC = 0;
        bonusCombo = 1;
        showBonusComboDifColor = 0;
        // lastCountTHC keeps its value: next frame sees the pending amount drop
        // to 0 and counts a step, so later combos start at a count of 1.
    }
}

void ThcMeter::drain() {
    if (gt(G.currentTHC, maxTHC))
        maxTHC = G.currentTHC;
    if (gt(G.currentTHC, 0))
        quanLostTHCperSec = maxQuantityOfTHCLostPerSecond / maxCurrentTHC * G.currentTHC;
    if (gt(quanLostTHCperSec, maxQuantityOfTHCLostPerSecond))
        quanLostTHCperSec = maxQuantityOfTHCLostPerSecond;
    lostTHCperStep = quanLostTHCperSec / 60;
    if (ge(G.currentTHC, lostTHCperStep))
        G.currentTHC -= lostTHCperStep;
    else
        G.currentTHC = 0;
    if (gt(G.currentTHC, maxCurrentTHC))
        G.currentTHC = maxCurrentTHC;
}

void ThcMeter::updateBarLength() {
    const double target = G.currentTHC / relationBarTHC;
    // Rises smoothly, drops at once.
    if (lt(currLength, target) && lt(currLength, MaxLengthBar))
        currLength += (target - currLength) / relVelFalse;
    else if (gt(currLength, target))
        currLength = target;
}

void ThcMeter::fadeIn() {
    if (lt(timw, timeWait)) {
        timw += 1.0 / 60;
        return;
    }
    // Neither reaches its bound: the tolerant comparison stops them one step short.
    if (lt(alph04, 0.4 - velFade))
        alph04 += velFade;
    if (lt(alpBarTHC, 1 - velFade2))
        alpBarTHC += velFade2;
}

} // namespace md
