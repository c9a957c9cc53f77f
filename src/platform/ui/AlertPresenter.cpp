/*
 * Holds at most one alert and turns a finger's lift, or a title given to choose(), into one of its
 * actions. Both paths end in chooseAt(), which takes the alert down before running the handler.
 * Touches are remembered by id from their start, so a lift counts only for the alert it began on.
 */
#include "AlertPresenter.h"

#include "platform/foundation/PlatformLog.h"

namespace vantiro {
namespace {

std::string quotedTitle(const UIAlertController& alert) { return "\"" + alert.title().value_or("") + "\""; }

}  // namespace

AlertPresenter::AlertPresenter(Rect screen) : screen_(screen) {}

bool AlertPresenter::present(const std::shared_ptr<UIAlertController>& alert, bool /*animated*/,
                             const std::function<void()>& completion) {
    if (!alert) {
        platformLog("AlertPresenter::present()", "refused a null alert");
        return false;
    }
    if (presented_) {
        platformLog("AlertPresenter::present()", "refused alert " + quotedTitle(*alert) + ": alert " +
                                                      quotedTitle(*presented_) + " is already presented");
        return false;
    }
    // Set before the completion runs, so the completion already sees this alert as presented, and
    // presenting another from inside it is refused.
    presented_ = alert;
    if (completion) completion();
    return true;
}

AlertSheetLayout AlertPresenter::layout() const {
    if (!presented_) return {};
    return layOutAlertSheet(*presented_, screen_);
}

bool AlertPresenter::choose(const std::string& actionTitle) {
    if (!presented_) {
        platformLog("AlertPresenter::choose()", "no alert is presented");
        return false;
    }
    const auto& actions = presented_->actions();
    for (std::size_t i = 0; i < actions.size(); ++i) {
        // With duplicate titles the first action in the alert's order wins.
        if (actions[i].title == actionTitle) return chooseAt(i);
    }
    platformLog("AlertPresenter::choose()",
                "alert " + quotedTitle(*presented_) + " has no action \"" + actionTitle + "\"");
    return false;
}

// Callers must make sure an alert is presented, since the pointer is used unchecked; an index out
// of range throws from at().
bool AlertPresenter::chooseAt(std::size_t actionIndex) {
    // Copy before dismissing: the alert may lose its last owner on the way.
    const UIAlertAction action = presented_->actions().at(actionIndex);
    presented_.reset();
    if (action.handler) action.handler(action);
    return true;
}

bool AlertPresenter::dismiss() {
    if (!presented_) return false;
    presented_.reset();
    return true;
}

void AlertPresenter::handleModalTouch(const TouchEvent& event) {
    if (event.phase == TouchPhase::began) {
        // Stored as a weak pointer, so a resting finger doesn't keep a dismissed alert alive. With
        // no alert up the entry is empty and its lift does nothing.
        touches_[event.touchId] = presented_;
        return;
    }
    if (event.phase == TouchPhase::moved) return;
    const auto found = touches_.find(event.touchId);
    if (found == touches_.end()) return;
    const std::shared_ptr<UIAlertController> beganOn = found->second.lock();
    // Forgotten for a cancelled touch as well as an ended one, so the map holds only touches in
    // progress.
    touches_.erase(found);
    if (event.phase != TouchPhase::ended || !beganOn || beganOn != presented_) return;
    const AlertSheetLayout sheet = layout();
    for (std::size_t i = 0; i < sheet.actionRows.size(); ++i) {
        // Only the lifting point matters: a finger may go down on one row and slide to another.
        // Row i belongs to action i, as the layout adds rows in action order.
        if (sheet.actionRows[i].contains(event.point)) {
            chooseAt(i);
            return;
        }
    }
}

}  // namespace vantiro
