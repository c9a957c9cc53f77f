// Stickers: flat images that face the viewer or stick to what they hit.
#pragma once

#include "core/ControllerTool.h"
#include "core/ViewController.h"

namespace vantiro {

class Stickers : public ControllerTool {
public:
    using ControllerTool::ControllerTool;

    void launchSticker();
    void exitSticker();

    // One frame: the preview of the current sticker, floating ahead in 2D
    // Mode, hanging from what the centre of the screen shows in 3D Mode.
    void updateStickerPreview();
    // The main button, or a tap in 2D Mode: the preview stays where it is.
    void placeSticker();
    // A tap in 3D Mode that hit something: the preview hangs from it there.
    void attachStickerToHit(const HitTestResult& hit);
    // A tap closes the sub-panel; otherwise it places a sticker.
    void tap(UIGestureRecognizer& sender);

    void nextSticker();
    void previousSticker();
    void pinch(UIGestureRecognizer& sender);
    void stepStickerSize(const UIGestureRecognizer& pinch);
    // The last sticker still in the room leaves it; stickers stuck on it go
    // with it.
    void removeLastSticker();
    // A sticker stuck on something that left the room (another sticker, a
    // stroke undone, an agent deleted) went with it: it leaves the list too,
    // so an undo never spends itself on a sticker no longer there. Each frame
    // and each undo does this.
    void forgetStickersOutOfScene();

    // The options panel's mode items.
    void useFlatStyle();
    void editorOr3DStyle();

private:
    NodePtr makeSticker(double edge, LightingModel lighting, bool doubleSided) const;
    // A preview floating 1 m ahead, turned like the camera.
    void showPreviewAhead(const NodePtr& preview);
    void chooseStyle(const std::string& style);
};

}  // namespace vantiro
