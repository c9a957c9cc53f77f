// The alerts on screen, oldest first; a new one is presented over the others.
// Choosing an action answers the topmost alert only: it is dismissed, then
// the action's handler runs (so a handler may present a new alert).
#pragma once

#include "UIAlertController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vantiro {

class AlertPresenter {
public:
    // `completion` runs once the alert is on screen (at once here). Refuses
    // null and an alert already presented (logged, false).
    bool present(const std::shared_ptr<UIAlertController>& alert, bool animated = true,
                 const std::function<void()>& completion = {});

    const std::vector<std::shared_ptr<UIAlertController>>& presented() const { return presented_; }
    std::shared_ptr<UIAlertController> topmost() const;
    bool isPresenting() const { return !presented_.empty(); }

    // False and nothing changes when no alert is shown or the topmost has no
    // action with that title (logged).
    bool choose(const std::string& actionTitle);

    // Dismisses the topmost alert without running a handler.
    bool dismissTopmost();

private:
    std::vector<std::shared_ptr<UIAlertController>> presented_;
};

}  // namespace vantiro
