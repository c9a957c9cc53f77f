/*
 * Keeps names per control state and a list of handlers, and works out what applies from the
 * enabled, highlighted and selected flags. The current-value getters derive the state on each
 * call, so a changed flag takes effect with no refresh. Firing an event does not look at the
 * flags, so the caller decides whether the button may fire.
 */
#include "UIButton.h"

#include "platform/foundation/PlatformLog.h"

#include <algorithm>

namespace vantiro {
namespace {

void setPerState(std::map<ControlState, std::string>& table, std::optional<std::string> value, ControlState state) {
    if (value) {
        table[state] = std::move(*value);
    } else {
        table.erase(state);
    }
}

std::optional<std::string> lookUp(const std::map<ControlState, std::string>& table, ControlState state) {
    const auto it = table.find(state);
    if (it == table.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> withNormalFallback(const std::map<ControlState, std::string>& table, ControlState state) {
    // Falls back only when the state has no entry. A selected button whose only title is a normal
    // "Go" shows "Go".
    if (auto value = lookUp(table, state)) return value;
    return lookUp(table, ControlState::normal);
}

}  // namespace

UIButton::UIButton(Rect frame) : UIView(frame) { userInteractionEnabled_ = true; }

void UIButton::setBackgroundImage(std::optional<std::string> assetName, ControlState state) {
    setPerState(images_, std::move(assetName), state);
}

std::optional<std::string> UIButton::backgroundImage(ControlState state) const { return lookUp(images_, state); }

std::optional<std::string> UIButton::currentBackgroundImage() const {
    return withNormalFallback(images_, currentState());
}

void UIButton::setTitle(std::optional<std::string> title, ControlState state) {
    setPerState(titles_, std::move(title), state);
}

std::optional<std::string> UIButton::title(ControlState state) const { return lookUp(titles_, state); }

std::optional<std::string> UIButton::currentTitle() const { return withNormalFallback(titles_, currentState()); }

ControlState UIButton::currentState() const {
    if (!enabled_) return ControlState::disabled;
    if (highlighted_) return ControlState::highlighted;
    if (selected_) return ControlState::selected;
    return ControlState::normal;
}

std::size_t UIButton::addAction(ControlEvent event, ActionHandler handler) {
    if (!handler) {
        platformLog("UIButton::addAction()", "refused an empty handler");
        // Tokens count up from 1, so 0 tells the caller that nothing was added.
        return 0;
    }
    const std::size_t token = nextToken_++;
    actions_.push_back({token, event, std::move(handler)});
    return token;
}

bool UIButton::removeAction(std::size_t token) {
    const auto it = std::find_if(actions_.begin(), actions_.end(), [&](const Action& a) { return a.token == token; });
    if (it == actions_.end()) return false;
    actions_.erase(it);
    return true;
}

void UIButton::removeAllActions(ControlEvent event) {
    std::erase_if(actions_, [&](const Action& a) { return a.event == event; });
}

std::size_t UIButton::actionCount(ControlEvent event) const {
    return static_cast<std::size_t>(
        std::count_if(actions_.begin(), actions_.end(), [&](const Action& a) { return a.event == event; }));
}

void UIButton::sendActions(ControlEvent event) {
    // Copies the matching handlers first, because a handler that adds or removes actions would
    // change the vector under the loop. One removed by an earlier handler therefore still runs
    // this time. The button must outlive the loop, as each handler receives it by reference.
    std::vector<ActionHandler> toRun;
    for (const Action& a : actions_) {
        if (a.event == event) toRun.push_back(a.handler);
    }
    for (auto& handler : toRun) handler(*this);
}

}  // namespace vantiro
