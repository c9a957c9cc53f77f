// An alert on screen as a modal sheet: the whole screen dimmed, then the
// rounded sheet with the title (bold), the message and the actions stacked
// one per row under hairlines (cancel bold, destructive red). Where each
// part goes is the platform's layout, the one its touches are tested on.
#pragma once

#include "platform/ui/AlertSheetLayout.h"
#include "platform/ui/UIAlertController.h"
#include "render/chrome/ChromeFonts.h"
#include "render/chrome/PixelCanvas.h"

namespace vantiro {

// Draws `alert` laid out as `layout` over everything on `canvas`; `scale` is
// pixels per point.
void paintAlertSheet(PixelCanvas& canvas, const UIAlertController& alert, const AlertSheetLayout& layout, float scale,
                     float screenWidth, float screenHeight, ChromeFonts& fonts);

}  // namespace vantiro
