// The chrome as JSON for the headless runner and the tests: labels, every
// button field, the panels, the layout constraints and the AR view's
// gesture recognisers. Names are the controller's field names.
#include "core/ViewController.h"

#include "platform/foundation/ShortestFloat.h"

#include "platform/Platform.h"

namespace vantiro {

namespace {

// Reads the live controls and returns them as one JSON object with four parts: labels, elements,
// constraints and gestures. The small helpers each turn one value or view into JSON; buttonJson
// extends viewJson, and chromeState adds further keys to what they return. An absent text, colour
// or web address becomes null instead of dropping its key. Nothing is changed on the way, so the
// result is a snapshot of the moment of the call.
nlohmann::json optionalText(const std::optional<std::string>& text) {
    return text ? nlohmann::json(*text) : nlohmann::json(nullptr);
}

// The order is red, green, blue, alpha, so half-transparent black gives [0, 0, 0, 0.5]. No colour
// gives null, which is what a button shows after removeBorder has reset its border colour.
nlohmann::json colorJson(const std::optional<Color>& color) {
    if (!color) return nullptr;
    return nlohmann::json::array(
        {shortestDecimal(color->r), shortestDecimal(color->g), shortestDecimal(color->b), shortestDecimal(color->a)});
}

nlohmann::json viewJson(const UIView& view) {
    // A plain float would be widened to double in the JSON: 0.4f would then appear as
    // 0.4000000059604645. That is why the value passes through shortestDecimal first.
    return {{"hidden", view.isHidden()}, {"alpha", shortestDecimal(view.alpha())}};
}

nlohmann::json buttonJson(const UIButton& button) {
    auto json = viewJson(button);
    // A decoded picture (a photo preview) shows in place of the named image.
    if (const auto& picture = button.decodedBackgroundImage()) {
        // Only the size is written, so a 640 by 480 picture reads "<image 640x480>" and no pixel
        // data gets into the output.
        json["image"] = "<image " + std::to_string(picture->width) + "x" + std::to_string(picture->height) + ">";
    } else {
        json["image"] = optionalText(button.backgroundImage(ControlState::normal));
    }
    json["title"] = optionalText(button.title(ControlState::normal));
    json["enabled"] = button.isEnabled();
    json["highlighted"] = button.isHighlighted();
    json["borderWidth"] = shortestDecimal(button.layer().borderWidth);
    json["borderColor"] = colorJson(button.layer().borderColor);
    json["cornerRadius"] = shortestDecimal(button.layer().cornerRadius);
    return json;
}

}  // namespace

nlohmann::json ViewController::chromeState() const {
    nlohmann::json labels = nlohmann::json::object();
    labels["statusLabel"] = {{"text", optionalText(statusLabel->text())}, {"hidden", statusLabel->isHidden()}};
    labels["tipsLabel"] = {{"text", optionalText(tipsLabel->text())}, {"hidden", tipsLabel->isHidden()}};

    nlohmann::json elements = nlohmann::json::object();
    for (const char* name : {"mainButton", "leftButton", "rightButton", "exitButton", "optionButton", "tutorialButton",
                             "screenCenterLeftButton", "screenCenterRightButton", "infoLeftButton", "infoLabelButton",
                             "infoRightButton"}) {
        // The result is dereferenced at once, so a name added to this list must be one that
        // elementNamed can resolve.
        elements[name] = buttonJson(*elementNamed(name));
    }
    // The label fields are held by address, which avoids copying the shared pointers. The size 8
    // must match the list: a shorter list would leave zeroed pairs at the end, and the loop would
    // read through them.
    const std::array<std::pair<const char*, const LabelRef*>, 8> menuItems = {{
        {"leftMenuItemOne", &leftMenuItemOneLabel},
        {"leftMenuItemTwo", &leftMenuItemTwoLabel},
        {"leftMenuItemThree", &leftMenuItemThreeLabel},
        {"leftMenuItemFour", &leftMenuItemFourLabel},
        {"rightMenuItemOne", &rightMenuItemOneLabel},
        {"rightMenuItemTwo", &rightMenuItemTwoLabel},
        {"rightMenuItemThree", &rightMenuItemThreeLabel},
        {"rightMenuItemFour", &rightMenuItemFourLabel},
    }};
    for (const auto& [name, label] : menuItems) {
        auto json = buttonJson(*elementNamed(name));
        // The first dereference reaches the controller's label field, the second the label itself.
        // The text goes inside the entry of the button it belongs to, not under "labels".
        json["label"] = optionalText((*label)->text());
        elements[name] = std::move(json);
    }
    elements["bookbagView"] = viewJson(*bookbagView);
    elements["settingsView"] = viewJson(*settingsView);
    elements["blurredInfoView"] = viewJson(*blurredInfoView);
    elements["infoBar"] = viewJson(*infoBar);
    elements["webView"] = viewJson(*webView);
    const auto& page = platform_.services().webView;
    // This must follow the viewJson assignment, which replaces the whole entry and would wipe a
    // url written earlier. The same order holds for the text of infoTextView below.
    elements["webView"]["url"] = page ? optionalText(page->currentUrl()) : nlohmann::json(nullptr);
    elements["infoTextView"] = viewJson(*infoTextView);
    elements["infoTextView"]["text"] = infoTextView->text();

    nlohmann::json constraints = nlohmann::json::object();
    const std::array<std::pair<const char*, const ConstraintRef*>, 16> constraintFields = {{
        {"tipsLabelConstraintOne", &tipsLabelConstraintOne},
        {"tipsLabelAltConstraintOne", &tipsLabelAltConstraintOne},
        {"tipsLabelConstraintTwo", &tipsLabelConstraintTwo},
        {"tipsLabelAltConstraintTwo", &tipsLabelAltConstraintTwo},
        {"blurredInfoViewBottomConstraint", &blurredInfoViewBottomConstraint},
        {"rightButtonConstraint", &rightButtonConstraint},
        {"rightButtonAltConstraint", &rightButtonAltConstraint},
        {"leftButtonConstraint", &leftButtonConstraint},
        {"leftButtonAltConstraint", &leftButtonAltConstraint},
        {"exitButtonConstraint", &exitButtonConstraint},
        {"exitButtonAltConstraint", &exitButtonAltConstraint},
        {"exitButtonTopConstraint", &exitButtonTopConstraint},
        {"optionButtonConstraint", &optionButtonConstraint},
        {"optionButtonAltConstraint", &optionButtonAltConstraint},
        {"optionButtonTopConstraint", &optionButtonTopConstraint},
        {"optionButtonWidthConstraint", &optionButtonWidthConstraint},
    }};
    for (const auto& [name, constraint] : constraintFields) {
        if (!constraint) continue;
        // The priority is needed beside the constant because left and right placements exist as
        // competing pairs; comparing the two priorities shows which side an element currently
        // takes.
        constraints[name] = {{"constant", (*constraint)->constant()}, {"priority", (*constraint)->priority()}};
    }

    // Starting from object() makes an empty set print as {} and not as null.
    nlohmann::json gestures = nlohmann::json::object();
    for (const auto& recognizer : platform_.chrome().gestures().gestureRecognizers()) {
        // The recogniser's name is the key, so if two share a name only the state of the later one
        // remains.
        gestures[recognizer->name()] = recognizer->isEnabled();
    }

    return {{"labels", std::move(labels)},
            {"elements", std::move(elements)},
            {"constraints", std::move(constraints)},
            {"gestures", std::move(gestures)}};
}

}  // namespace vantiro
