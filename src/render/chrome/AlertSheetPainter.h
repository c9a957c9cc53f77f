// An alert on screen as a modal sheet: the whole screen dimmed, then a
// centred rounded sheet with the title (bold), the message and the actions
// stacked one per row under hairlines (cancel bold, destructive red).
#pragma once

#include "platform/ui/UIAlertController.h"
#include "render/chrome/ChromeFonts.h"
#include "render/chrome/PixelCanvas.h"

namespace vantiro {

// The sheet's place in screen points (for tests and hit areas).
struct AlertSheetGeometry {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
};

// Lays out and draws `alert` over everything on `canvas`; `scale` is pixels per point.
AlertSheetGeometry paintAlertSheet(PixelCanvas& canvas, const UIAlertController& alert, float scale,
                                   float screenWidth, float screenHeight, ChromeFonts& fonts);

}  // namespace vantiro
