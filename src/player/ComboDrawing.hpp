#pragma once

#include "platform/runtime/Entity.hpp"

namespace md {

// The combo's multiplier on screen, bottom right: it counts up to the value,
// turns yellow once a stomp raised the bonus, and sounds when the combo ends.
class ComboDrawing : public Entity {
public:
    std::string_view kind() const override { return "comboDrawing"; }
    void create() override;
    void draw(Canvas& c) override;
    void fields(FieldVisitor& v) const override;

    // Unreported down to velScalReduc: tunings, fixed.
    double timeWithFinalValueOnScreen = 0.5;
    double timesThatTheComboShowedIsIncreasedOnScreen = 60;
    double variarionVelComboShow = 0.05;
    double naturalRotation = 4;
    double iniScale = 3;
    double velScalReduc = 0.1;
    double infoCombosShow = 0;
    double calculateUploads = 0;       // unreported: the runner's combosValues, last seen
    double velChangeInfoComboShow = 1; // unreported: drawn from the visual random source
    double startZoomOut = 0;
    double scale = 3;
    double bonusComboColorLocked = 0;
    double psc = 0;
};

} // namespace md
