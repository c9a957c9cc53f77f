/*
 * Builds an alert from a title, an optional message and one OK action without a handler, then
 * presents it over the chrome.
 */
#include "settings/OKAlert.h"

#include "platform/Platform.h"
#include "platform/ui/UIAlertController.h"

namespace vantiro {

void presentOKAlert(ViewController& vc, std::string title, std::optional<std::string> message) {
    auto alert = UIAlertController::make(std::move(title), std::move(message));
    alert->addAction(UIAlertAction{"OK", AlertActionStyle::defaultStyle, {}});
    vc.platform().chrome().alerts().present(alert, true);
}

}  // namespace vantiro
