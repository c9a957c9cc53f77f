/*
 * Shows a sticker preview that is rebuilt at each frame step and turns it into a placed sticker on
 * request. updateStickerPreview takes down the old preview and puts a new one in the controller's
 * pointer list; placeSticker and attachStickerToHit take it out of that list and append it to the
 * placed stickers, whose order removeLastSticker relies on to undo the newest. Style, size and
 * book index live in the controller's art state, so a change made by a button or a pinch shows in
 * the next preview built.
 */
#include "art/Stickers.h"

#include "art/ArtGeometry.h"
#include "art/PinchChrome.h"
#include "tutorials/Tutorials.h"

#include "platform/Platform.h"


namespace vantiro {

namespace {

constexpr double smallestSticker = 0.15;
// Both limits are tested before a step is taken, so the size may end just past one: 0.595 still
// grows to 0.605, and growth stops there.
constexpr double largestSticker = 0.6;
constexpr double stickerStep = 0.01;

}  // namespace

void Stickers::launchSticker() {
    vc.enterToolMode(microapps::Sticker);
    vc.rightButton->setAlpha(1.0f);
    vc.mainButton->setBackgroundImage(std::string("Sticker Icon"));
    vc.rightMenuItemFour->setBackgroundImage(std::string("Vantiro Delete"));
    vc.rightMenuItemFourLabel->setText(std::string());
    vc.leftButton->setBackgroundImage(std::string(vc.leftyMode ? "Next Button" : "Previous Button"));
    vc.rightButton->setBackgroundImage(std::string(vc.leftyMode ? "Previous Button" : "Next Button"));
    vc.bookbagView->setHidden(false);
    for (const auto& item : {vc.leftMenuItemOne, vc.leftMenuItemTwo, vc.leftMenuItemThree, vc.rightMenuItemThree,
                             vc.rightMenuItemTwo, vc.rightMenuItemOne}) {
        item->setHidden(true);
    }
    vc.leftMenuItemFourLabel->setText(std::string());
    vc.rightMenuItemFour->setHidden(vc.art.stickersInScene.empty());
    vc.settingsView->setHidden(false);
    vc.leftMenuItemFour->setBackgroundImage(std::string("Vantiro Settings (Buttonless)"));
    vc.assistantEditorOpen = false;
    vc.enablePinch();
    vc.enableUpSwipe();
    vc.enableDownSwipe();
    vc.disablePan();
    vc.disableLongPress();
    Tutorials(vc).startUnlessComplete(tutorial::Stickers);
}

void Stickers::exitSticker() {
    vc.mainButton->setBackgroundImage(std::string("Vantiro Main Button"));
    vc.leftMenuItemOneStockView();
    vc.leftMenuItemTwoStockView();
    vc.leftMenuItemThreeStockView();
    vc.rightMenuItemFour->setBackgroundImage(std::string("Reset Button"));
    for (const auto& item : {vc.rightMenuItemTwo, vc.rightMenuItemThree, vc.rightMenuItemFour}) item->setHidden(false);
    vc.assistantEditorOpen = false;
    vc.leftMenuItemFourStockView();
    vc.removeLastPointer();
    vc.disablePinch();
    vc.launchBookbag();
}

NodePtr Stickers::makeSticker(double edge, LightingModel lighting, bool doubleSided) const {
    const ArtState& state = vc.art;
    // at() throws for an index outside the book, a negative one included, since the cast turns it
    // into a huge value; nextSticker and previousSticker wrap the index to keep it inside.
    const std::string& image = state.stickerBook.at(static_cast<std::size_t>(state.currentSticker));
    // The description is the lookup key and gets the same four values as the builder. A further
    // value that shapes the geometry must go into both, or stickers differing only in it would ask
    // for the same entry.
    auto sticker = Node::make(vc.art.stickerGeometry.get(stickerDescription(edge, image, lighting, doubleSided), [&] {
        return makeStickerGeometry(edge, image, lighting, doubleSided);
    }));
    // The preview is only a preview: the hit tests for where it goes, and
    // taps in 3D Mode, look through it.
    sticker->setHitTestable(false);
    return sticker;
}

void Stickers::showPreviewAhead(const NodePtr& preview) {
    preview->setPosition(vc.pointInFrontOfCamera());
    preview->setEulerAngles(vc.platform().cameraNode()->eulerAngles());
    vc.platform().scene().rootNode()->addChildNode(preview);
}

void Stickers::updateStickerPreview() {
    const ArtState& state = vc.art;
    vc.removeLastPointer();
    NodePtr preview;
    if (state.stickerStyle == "2D Mode") {
        preview = makeSticker(state.stickerSize, LightingModel::constant, false);
        showPreviewAhead(preview);
    } else if (auto hit = vc.sceneHitAtCentre()) {
        // On a surface the edge is tripled, so a size of 0.2 gives 0.6, and the image is
        // double-sided. The preview becomes a child of the hit node, which is why the hit's local
        // coordinates serve as its position.
        preview = makeSticker(3 * state.stickerSize, LightingModel::constant, true);
        preview->setPosition(hit->localCoordinates);
        hit->node->addChildNode(preview);
    } else {
        vc.removeLastPointer();
        preview = makeSticker(state.stickerSize, LightingModel::blinn, false);
        showPreviewAhead(preview);
    }
    // The list is replaced by this one entry, so the back element that the placing methods take is
    // the preview just built.
    vc.pointer.pointersInScene.assign(1, std::move(preview));
}

void Stickers::placeSticker() {
    auto& pointers = vc.pointer.pointersInScene;
    if (pointers.empty()) return;
    NodePtr sticker = std::move(pointers.back());
    // Once off the list the node no longer counts as a preview, so the next frame's clean-up
    // leaves it standing.
    pointers.pop_back();
    sticker->setHitTestable(true);
    if (vc.art.stickerStyle == "2D Mode") {
        // It keeps facing the viewer, and travels with a virtual world.
        sticker->setConstraints({vc.freeConstraint});
        if (vc.vr.vrMode && vc.vr.VRWorld) reparentKeepingWorldTransform(sticker, vc.vr.VRWorld);
    } else if (vc.art.stickerStyle == "3D Mode") {
        // The camera's angles are copied once and no constraint is kept, so unlike a flat sticker
        // this one does not go on turning with the viewer.
        sticker->setEulerAngles(vc.platform().cameraNode()->eulerAngles());
        sticker->setConstraints({});
    }
    vc.art.stickersInScene.push_back(std::move(sticker));
    vc.rightMenuItemFour->setHidden(false);
}

void Stickers::attachStickerToHit(const HitTestResult& hit) {
    auto& pointers = vc.pointer.pointersInScene;
    if (pointers.empty() || !hit.node) return;
    NodePtr sticker = std::move(pointers.back());
    pointers.pop_back();
    sticker->setHitTestable(true);
    hit.node->addChildNode(sticker);
    sticker->setPosition(hit.localCoordinates);
    vc.art.stickersInScene.push_back(std::move(sticker));
}

void Stickers::tap(UIGestureRecognizer& sender) {
    if (vc.assistantEditorOpen) {
        vc.closeAssistantEditor();
    } else if (vc.art.stickerStyle == "2D Mode") {
        placeSticker();
    } else if (auto hit = vc.sceneHitAtTouch(sender)) {
        attachStickerToHit(*hit);
    }
}

void Stickers::nextSticker() {
    ArtState& state = vc.art;
    state.currentSticker = wrappedIndex(state.currentSticker, 1, state.stickerBook.size());
    if (vc.assistantEditorOpen) vc.closeAssistantEditor();
}

void Stickers::previousSticker() {
    ArtState& state = vc.art;
    state.currentSticker = wrappedIndex(state.currentSticker, -1, state.stickerBook.size());
    if (vc.assistantEditorOpen) vc.closeAssistantEditor();
}

void Stickers::pinch(UIGestureRecognizer& sender) {
    stepStickerSize(sender);
    PinchChrome(vc).follow(sender, !vc.art.stickersInScene.empty());
}

void Stickers::stepStickerSize(const UIGestureRecognizer& pinch) {
    const float velocity = pinchVelocity(pinch);
    double& size = vc.art.stickerSize;
    const double before = size;
    // Only the sign of the velocity counts: each event moves the size by one step, however fast
    // the pinch. Comparing with the earlier size keeps the haptic silent at a limit or at zero
    // velocity.
    if (velocity > 0.0f && size < largestSticker) size += stickerStep;
    if (velocity < 0.0f && size > smallestSticker) size -= stickerStep;
    if (size != before) vc.selectionHaptic();
    if (vc.debugView) vc.setStatusText(decimalText(size));
}

void Stickers::removeLastSticker() {
    auto& stickers = vc.art.stickersInScene;
    forgetStickersOutOfScene();
    if (stickers.empty()) return;
    stickers.back()->removeFromParentNode();
    stickers.pop_back();
    // Runs again because a removed node takes its children out of the scene with it; only then
    // does the empty test below decide rightly about the delete button.
    forgetStickersOutOfScene();
    vc.playUISound("UISound - Heavy Tap");
    vc.setStatusText("Removed last 3D Sticker");
    vc.scheduleRefreshLabel(0.3);
    if (stickers.empty()) vc.rightMenuItemFour->setHidden(true);
}

void Stickers::chooseStyle(const std::string& style) {
    vc.art.stickerStyle = style;
    vc.setStatusText(style);
    const bool flat = style == "2D Mode";
    vc.unhighlightUIButtonWithSelected(flat ? *vc.leftMenuItemFour : *vc.leftMenuItemThree);
    vc.highlightUIButtonWithSelected(flat ? *vc.leftMenuItemThree : *vc.leftMenuItemFour);
    vc.scheduleRefreshLabel(1.0);
}

void Stickers::useFlatStyle() { chooseStyle("2D Mode"); }

void Stickers::editorOr3DStyle() {
    // The item has two jobs: with the panel closed it opens the panel and leaves the style alone,
    // with the panel open it chooses 3D Mode.
    if (!vc.assistantEditorOpen) {
        vc.openAssistantEditor();
        return;
    }
    chooseStyle("3D Mode");
}

void Stickers::forgetStickersOutOfScene() {
    // Erasing keeps the order of the rest, so the last entry is still the newest.
    std::erase_if(vc.art.stickersInScene, [](const NodePtr& sticker) { return !sticker->isInScene(); });
}

}  // namespace vantiro
