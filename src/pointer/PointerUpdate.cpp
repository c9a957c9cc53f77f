// The per-frame pointer update: each mode keeps its pointer object where the
// device looks, one row per mode calling into its tool. A step whose object
// is absent (no model, no grabbed agent, no catalogue entry) does nothing
// that frame.
#include "core/ViewController.h"

#include "agents/Grab.h"
#include "art/Brush.h"
#include "art/Decorations.h"
#include "art/Stickers.h"
#include "art/Wand.h"
#include "tools/Ruler.h"
#include "weapons/Weapons.h"

namespace vantiro {

void ViewController::updatePointers() {
    switch (currentApp) {
        case microapps::Brush: Brush(*this).updateBrush(); break;
        case microapps::Sticker: Stickers(*this).updateStickerPreview(); break;
        case microapps::Decoration: Decorations(*this).updateDecorationPreview(); break;
        case microapps::Wand: Weapons(*this).updateTrajectory(); break;
        case microapps::Positioning: Wand(*this).moveSelection(); break;
        case microapps::Grab: Grab(*this).carryGrabbedAgent(); break;
        case microapps::BackgroundMusic: holdShownModelAhead(); break;
        case microapps::Multiplayer: holdShownModelAhead(); break;
        case microapps::Cinematic: holdShownModelAhead(); break;
        case microapps::SaveLoad: holdShownModelAhead(); break;
        case microapps::Ruler: Ruler(*this).updateRulerPointer(); break;
        case microapps::Clock: holdShownModelAhead(); break;
        case microapps::DevSettings: holdShownModelAhead(); break;
        case microapps::DevTools: holdShownModelAhead(); break;
        case microapps::Credits: holdShownModelAhead(); break;
        case microapps::Intro:
        case microapps::Home:
        case microapps::Bookbag:
        case microapps::Settings:
        case microapps::Web:
        case microapps::Art:
        case microapps::Minigames:
        case microapps::Camera:
        case microapps::Selfie:
        case microapps::Palette:
        case microapps::Scaling:
        case microapps::Rotating:
        case microapps::Coupon:
        case microapps::Safari:
        case microapps::AdvancedSettings:
        case microapps::ModelViewer:
        case microapps::VR:
        case microapps::Predict:
        case microapps::FlightMode:
        case microapps::MLTrainer:
        case microapps::Advertisement: break;  // nothing follows the pointer here
    }
}

void ViewController::holdShownModelAhead() {
    // The shown prop floats ahead; its orientation belongs to the pans.
    if (const NodePtr& model = art.temporaryDecoration.model) model->setWorldPosition(pointInFrontOfCamera());
}

}  // namespace vantiro
