/*
 * Shows two flight tips in turn and then marks the tutorial done, each step scheduling the next
 * through after(). From the start, the first tip stands until 3 s, the label is blank until 4 s,
 * and the second tip stands until 7 s. The session flag is set only in the last step, so a start
 * before then begins again at the first tip.
 */
#include "tutorials/FlightTutorial.h"

#include "core/ViewController.h"
#include "tutorials/OneShotTimer.h"

#include "platform/Platform.h"

namespace vantiro {

void FlightTutorial::vrTutStep1() {
    if (vc.tutorials.vrTutCompletedThisSession) return;
    vc.exitButton->setHidden(false);
    vc.tipsLabel->setHidden(false);
    vc.tipsLabel->setText(std::string("Swipe Up to Fly Forward!"));
    after(3.0, &FlightTutorial::vrTutStep2, "vrTutStep2");
}

void FlightTutorial::vrTutStep2() {
    vc.tipsLabel->setText(std::string());
    after(1.0, &FlightTutorial::vrTutStep3, "vrTutStep3");
}

void FlightTutorial::vrTutStep3() {
    vc.tipsLabel->setText(std::string("Swipe Down to Fly Back!"));
    after(3.0, &FlightTutorial::vrTutStep4, "vrTutStep4");
}

void FlightTutorial::vrTutStep4() {
    if (vc.currentApp == microapps::VR) vc.exitButton->setHidden(false);
    // A running stopwatch keeps the tips label for its time.
    if (!vc.clock.startTime) vc.hideTipsLabel();
    vc.tutorials.vrTutCompletedThisSession = true;
    vc.platform().defaults().setBool("vrTutComplete", true);
    vc.platform().defaults().synchronize();
}

void FlightTutorial::after(double seconds, void (FlightTutorial::*step)(), const char* name) {
    // The lambda builds a new FlightTutorial when it fires instead of capturing this, which may be
    // gone by then.
    replaceWithOneShot(vc, vc.tutorials.vrTutTimer, seconds,
                       [step](ViewController& controller) { (FlightTutorial(controller).*step)(); }, name);
}

}  // namespace vantiro
