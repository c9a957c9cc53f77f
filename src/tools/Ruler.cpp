#include "tools/Ruler.h"

#include "tutorials/Tutorials.h"

namespace vantiro {

void Ruler::launchRuler() {
    vc.enterToolMode(microapps::Ruler);
    // Ruler: rulerChrome
    Tutorials(vc).startUnlessComplete(tutorial::Ruler);
}

void Ruler::exitRuler() {
    vc.mainButton->setBackgroundImage(std::string("Vantiro Main Button"));
    vc.rightMenuItemThree->setEnabled(true);
    vc.settingsView->setHidden(true);
    for (const auto& item : {vc.rightMenuItemTwo, vc.rightMenuItemThree, vc.leftMenuItemOne, vc.leftMenuItemTwo}) {
        item->setHidden(false);
    }
    vc.leftMenuItemThreeStockView();
    vc.leftMenuItemFour->setTitle(std::nullopt);
    vc.leftMenuItemFourStockView();
    vc.rightMenuItemFourStockView();
    vc.removeLastPointer();
    vc.disablePan();
    vc.launchHome();
}

void Ruler::unitsOrTutorialStep() {
    if (vc.assistantEditorOpen) {
        // Ruler: toggleUnits
    } else if (vc.tutorials.tutName == "Ruler") {
        Tutorials(vc).nextStep();
    } else {
        vc.openAssistantEditor();
    }
}

void Ruler::tap() {
    if (vc.assistantEditorOpen) {
        vc.closeAssistantEditor();
    } else {
        // Ruler: placeRulerPoint
    }
}

}  // namespace vantiro
