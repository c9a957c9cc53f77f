#include "AlertPresenter.h"

#include "platform/foundation/PlatformLog.h"

#include <algorithm>

namespace vantiro {

bool AlertPresenter::present(const std::shared_ptr<UIAlertController>& alert, bool /*animated*/,
                             const std::function<void()>& completion) {
    if (!alert) {
        platformLog("AlertPresenter::present()", "refused a null alert");
        return false;
    }
    if (std::find(presented_.begin(), presented_.end(), alert) != presented_.end()) {
        platformLog("AlertPresenter::present()", "alert \"" + alert->title().value_or("") + "\" is already presented");
        return false;
    }
    presented_.push_back(alert);
    if (completion) completion();
    return true;
}

std::shared_ptr<UIAlertController> AlertPresenter::topmost() const {
    return presented_.empty() ? nullptr : presented_.back();
}

bool AlertPresenter::choose(const std::string& actionTitle) {
    if (presented_.empty()) {
        platformLog("AlertPresenter::choose()", "no alert is presented");
        return false;
    }
    const std::shared_ptr<UIAlertController> alert = presented_.back();
    const UIAlertAction* chosen = alert->action(actionTitle);
    if (chosen == nullptr) {
        platformLog("AlertPresenter::choose()",
                    "alert \"" + alert->title().value_or("") + "\" has no action \"" + actionTitle + "\"");
        return false;
    }
    // Copy before dismissing: the alert may lose its last owner on the way.
    const UIAlertAction action = *chosen;
    presented_.pop_back();
    if (action.handler) action.handler(action);
    return true;
}

bool AlertPresenter::dismissTopmost() {
    if (presented_.empty()) return false;
    presented_.pop_back();
    return true;
}

}  // namespace vantiro
