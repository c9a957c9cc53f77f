#include "tutorials/Tutorials.h"

#include "core/ViewController.h"

namespace vantiro {

void Tutorials::startIntro() { startTutorial({"intro1/4", "intro2/4", "intro3/4", "intro4/4"}); }

void Tutorials::startTutorial(const std::vector<std::string>& steps) {
    vc.tutorials.steps = steps;
    // Tutorials: runFirstStep
}

}  // namespace vantiro
