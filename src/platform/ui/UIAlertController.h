// An alert: a title, a message and the actions the user may choose. Plain
// data; the AlertPresenter keeps the ones on screen.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vantiro {

enum class AlertStyle { alert, actionSheet };
enum class AlertActionStyle { defaultStyle, cancel, destructive };

struct UIAlertAction {
    std::string title;
    AlertActionStyle style = AlertActionStyle::defaultStyle;
    // May be empty ("no handler").
    std::function<void(const UIAlertAction&)> handler;
};

class UIAlertController {
public:
    UIAlertController(std::optional<std::string> title, std::optional<std::string> message,
                      AlertStyle preferredStyle = AlertStyle::alert)
        : title_(std::move(title)), message_(std::move(message)), style_(preferredStyle) {}

    static std::shared_ptr<UIAlertController> make(std::optional<std::string> title,
                                                   std::optional<std::string> message,
                                                   AlertStyle preferredStyle = AlertStyle::alert) {
        return std::make_shared<UIAlertController>(std::move(title), std::move(message), preferredStyle);
    }

    const std::optional<std::string>& title() const { return title_; }
    const std::optional<std::string>& message() const { return message_; }
    AlertStyle preferredStyle() const { return style_; }

    void addAction(UIAlertAction action) { actions_.push_back(std::move(action)); }
    const std::vector<UIAlertAction>& actions() const { return actions_; }
    // The first action with this title, or nullptr.
    const UIAlertAction* action(const std::string& title) const {
        for (const auto& a : actions_) {
            if (a.title == title) return &a;
        }
        return nullptr;
    }

private:
    std::optional<std::string> title_;
    std::optional<std::string> message_;
    AlertStyle style_;
    std::vector<UIAlertAction> actions_;
};

}  // namespace vantiro
