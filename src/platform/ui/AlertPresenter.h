// The alert on screen. Alerts are modal: while one is presented, every touch
// that begins goes to it and nothing behind it (buttons, recognisers, views)
// hears it; presenting a second one is refused, as a device refuses to
// present over a presented controller. Lifting a finger on an action's row
// chooses that action. Choosing dismisses the alert, then runs the action's
// handler, so a handler may present the next alert.
#pragma once

#include "AlertSheetLayout.h"
#include "UIAlertController.h"
#include "UIGeometry.h"
#include "gestures/ModalTouchTarget.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace vantiro {

class AlertPresenter final : public ModalTouchTarget {
public:
    // `screen`: where the sheet is centred, in points.
    explicit AlertPresenter(Rect screen);

    // `completion` runs once the alert is on screen (at once here). Refuses
    // null, and any alert while one is presented (logged, false, no completion).
    bool present(const std::shared_ptr<UIAlertController>& alert, bool animated = true,
                 const std::function<void()>& completion = {});

    // Null when no alert is on screen.
    const std::shared_ptr<UIAlertController>& presented() const { return presented_; }
    bool isPresenting() const override { return presented_ != nullptr; }
    // The presented alert's sheet; empty when none is on screen.
    AlertSheetLayout layout() const;

    // False and nothing changes when no alert is shown or it has no action
    // with that title (logged).
    bool choose(const std::string& actionTitle);

    // Takes the alert off screen without running a handler.
    bool dismiss();

    void handleModalTouch(const TouchEvent& event) override;

private:
    bool chooseAt(std::size_t actionIndex);

    Rect screen_;
    std::shared_ptr<UIAlertController> presented_;
    // The alert each touch in progress began on: a finger that went down on
    // one alert never answers the next.
    std::map<std::int64_t, std::weak_ptr<UIAlertController>> touches_;
};

}  // namespace vantiro
