// The 3D brush: strokes painted in the air while the main button is held.
#pragma once

#include "core/ControllerTool.h"
#include "core/ViewController.h"

namespace vantiro {

class Brush : public ControllerTool {
public:
    using ControllerTool::ControllerTool;

    void launchBrush();
    void exitBrush();

    // One frame: a fresh tip ahead of the camera; while the main button is
    // highlighted every tip stays and joins the stroke being painted.
    void updateBrush();
    // The tip for the current shape, size, colour and style, added to the root.
    NodePtr makeBrushTip();

    // The brush paints while the main button is held (the frame step reads
    // its highlight); a tap alone only says so on the console.
    void mainButtonTapped();
    // Painting follows the main button, not taps: a tap only closes the sub-panel.
    void tap();
    // A long press anywhere on the view paints like holding the main button.
    void paintWhileHeld(UIGestureRecognizer& sender);
    // Pinch: one size step per update, with the chrome out of the way.
    void pinch(UIGestureRecognizer& sender);
    void stepBrushSize(const UIGestureRecognizer& pinch);

    void nextColor();
    void previousColor();
    void toggleBrushShape();
    void setBrushStyle(const std::string& style);
    void useDefaultStyle();
    void useNeonStyle();
    // The fourth left item opens the options panel, or picks "Metallic" in it.
    void editorOrMetallicStyle();
    void undoLastStroke();

    // "3D Brush", or the style's own name.
    ModeStatusText statusText() const;

private:
    void showPaintingChrome(bool painting);
    void finishStroke();
};

}  // namespace vantiro
