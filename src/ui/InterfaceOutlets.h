// The chrome elements the controller reaches by name: labels, buttons, menus,
// the info sheet and the layout constraints that move them. The interface
// builder (MainInterface) creates them inside the platform's ChromeRoot,
// which owns them; the controller keeps these references.
#pragma once

#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIVisualEffectView.h"

#include <memory>

namespace vantiro {

using ButtonRef = std::shared_ptr<UIButton>;
using LabelRef = std::shared_ptr<UILabel>;
using ViewRef = std::shared_ptr<UIView>;
using ConstraintRef = std::shared_ptr<LayoutConstraint>;

struct InterfaceOutlets {
    LabelRef statusLabel;
    LabelRef tipsLabel;
    ConstraintRef tipsLabelConstraintOne, tipsLabelAltConstraintOne;
    ConstraintRef tipsLabelConstraintTwo, tipsLabelAltConstraintTwo;
    ButtonRef screenCenterLeftButton, screenCenterRightButton;
    ViewRef dynamicView;
    std::shared_ptr<UIVisualEffectView> blurredInfoView;
    ConstraintRef blurredInfoViewBottomConstraint;
    ViewRef infoBar;
    ButtonRef infoRightButton, infoLeftButton, infoLabelButton;
    std::shared_ptr<UITextView> infoTextView;
    ButtonRef mainButton, tutorialButton;
    // The browser's frame on screen; the page itself is DeviceServices::webView.
    ViewRef webView;
    ButtonRef rightButton;
    ConstraintRef rightButtonConstraint, rightButtonAltConstraint;
    ViewRef settingsView;
    ButtonRef rightMenuItemOne, rightMenuItemTwo, rightMenuItemThree, rightMenuItemFour;
    ButtonRef leftButton;
    ConstraintRef leftButtonConstraint, leftButtonAltConstraint;
    ViewRef bookbagView;
    ButtonRef leftMenuItemOne, leftMenuItemTwo, leftMenuItemThree, leftMenuItemFour;
    ButtonRef exitButton;
    ConstraintRef exitButtonConstraint, exitButtonAltConstraint, exitButtonTopConstraint;
    ButtonRef optionButton;
    ConstraintRef optionButtonConstraint, optionButtonAltConstraint, optionButtonTopConstraint,
        optionButtonWidthConstraint;
};

}  // namespace vantiro
