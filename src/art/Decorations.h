// Decorations: the catalogue's model previewed where the device looks and
// placed by its anchoring rule, and the palette that switches catalogues.
#pragma once

#include "core/ControllerTool.h"
#include "core/ViewController.h"

namespace vantiro {

class Decorations : public ControllerTool {
public:
    using ControllerTool::ControllerTool;

    void launchDecoration();
    void launchPalette();
    // A sub-panel showing the rotation item hands the exit to that item;
    // false then: the mode was not left, and the exit's haptic is the item's.
    bool exitDecoration();
    void exitPalette();
    // The fourth left item: the sub-panel first, the palette when it is open.
    void openEditorOrPalette();
    // A tap closes the sub-panel and brings the panel buttons back.
    void tap();
    // A tab of the palette's board, else its name for 3 s.
    void paletteTap(UIGestureRecognizer& sender);
    // The frame step: the catalogue entry's model at the pointer, placed and
    // dimmed by its anchoring rule.
    void updateDecorationPreview();
    // The current catalogue entry's name.
    ModeStatusText statusText() const;
};

}  // namespace vantiro
