// The 3D ruler: point A and point B placed where the pointer stands, the
// grey line between them and the white 3D text of the distance, in inches
// or centimetres; the live reading while A waits for B; a photo of the
// measurement.
#pragma once

#include "core/ControllerTool.h"
#include "core/ViewController.h"

namespace vantiro {

class Ruler : public ControllerTool {
public:
    using ControllerTool::ControllerTool;

    void launchRuler();
    // Leaving forgets a point A that waits for its B; a finished
    // measurement stays in the room.
    void exitRuler();
    // A tap closes the sub-panel, else places a point.
    void tap();
    // The main button: the sub-panel closes first.
    void mainButton();
    // Anchors A, or B and the measurement between them.
    void placeRulerPoint();
    // The frame step: the pointer where the device looks, and while A is
    // anchored the distance to it in the status label.
    void updateRulerPointer();
    // The fourth left item: with the sub-panel open it switches the units;
    // closed, it advances the ruler tutorial while one runs, else opens the
    // sub-panel.
    void unitsOrTutorialStep();
    // Inches <-> centimetres, stored for the next start.
    void toggleRulerUnits();
    // The measurement leaves the room and A is forgotten.
    void resetRuler();
    // The delete button.
    void deleteMeasurement();
    // The third left item: a photo of the view with the measurement in it.
    void takeRulerSnapshot();
    // The corner buttons while the photo waits (save on the left, swapped
    // when left-handed).
    void leftButton();
    void rightButton();

private:
    void paintPointer(const LinearColor& colour);
    // The measuring chrome back after the photo was saved or deleted.
    void showMeasuringChrome();
    // The waiting photo of a measurement is saved (`keep`) or discarded.
    void keepOrDropPhoto(bool keep);
};

}  // namespace vantiro
