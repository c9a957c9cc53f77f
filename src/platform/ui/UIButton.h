// A tappable element of the panel: background image and title per control
// state (asset names, drawn later by the renderer; or one decoded picture), enabled / highlighted /
// selected flags, the layer border of the emphasis helpers, and target-action
// handlers per control event.
#pragma once

#include "UIView.h"

#include "platform/foundation/Image.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>

namespace vantiro {

enum class ControlState { normal, highlighted, disabled, selected };
enum class ControlEvent { touchDown, touchUpInside, touchUpOutside, touchCancel };

class UIButton : public UIView {
public:
    using ActionHandler = std::function<void(UIButton&)>;

    explicit UIButton(Rect frame = {});
    ViewKind kind() const override { return ViewKind::button; }

    // An absent name removes the image of that state ("loses its image").
    void setBackgroundImage(std::optional<std::string> assetName, ControlState state = ControlState::normal);
    std::optional<std::string> backgroundImage(ControlState state) const;
    // The image the button shows now: the current state's, else the normal one.
    std::optional<std::string> currentBackgroundImage() const;
    // A decoded picture as the background (a photo the app took), in every
    // state, shown instead of the named images; null removes it.
    void setDecodedBackgroundImage(std::shared_ptr<const Image> picture) { decodedImage_ = std::move(picture); }
    const std::shared_ptr<const Image>& decodedBackgroundImage() const { return decodedImage_; }

    void setTitle(std::optional<std::string> title, ControlState state = ControlState::normal);
    std::optional<std::string> title(ControlState state) const;
    std::optional<std::string> currentTitle() const;

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted) { highlighted_ = highlighted; }
    bool isSelected() const { return selected_; }
    void setSelected(bool selected) { selected_ = selected; }
    // Disabled before highlighted before selected, as a device shows them.
    ControlState currentState() const;

    // Returns a token for removeAction.
    std::size_t addAction(ControlEvent event, ActionHandler handler);
    bool removeAction(std::size_t token);
    void removeAllActions(ControlEvent event);
    std::size_t actionCount(ControlEvent event) const;
    // Runs the event's handlers in the order they were added. A handler may
    // add or remove actions; the ones registered when the event fired all run.
    void sendActions(ControlEvent event);

private:
    struct Action {
        std::size_t token;
        ControlEvent event;
        ActionHandler handler;
    };
    std::map<ControlState, std::string> images_;
    std::shared_ptr<const Image> decodedImage_;
    std::map<ControlState, std::string> titles_;
    bool enabled_ = true;
    bool highlighted_ = false;
    bool selected_ = false;
    std::vector<Action> actions_;
    std::size_t nextToken_ = 1;
};

}  // namespace vantiro
