// The credits: the product page (the app, the engine and a description,
// with a sticky note ahead) and the maker page (the maker's note and logo),
// each able to open its web page; the store review asked for once a run.
#pragma once

#include "core/ControllerTool.h"
#include "core/ViewController.h"

namespace vantiro {

class Credits : public ControllerTool {
public:
    using ControllerTool::ControllerTool;

    // The product page, with its sticky note and, once a run, the review prompt.
    void launchCredits();
    // An open page closes first (or hands over to the maker's note); only
    // then does the exit leave for Home.
    void exitCredits();
    // The info left button: product page to maker page and back.
    void toggleMakerPage();
    // The info label button: the page's web page. The product's makes Web
    // current (its exit goes Home); the maker's shows while Credits stays current.
    void openCreditsWebPage();
    // The info right button: the review prompt, every time.
    void requestReview();

    static constexpr const char* stickyNoteScene = "art.scnassets/#UI/Sticky Note.scn";
    static constexpr const char* makerScene = "art.scnassets/KRV.scn";

private:
    void showMakerNote();
};

}  // namespace vantiro
