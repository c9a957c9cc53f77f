// While the brush, a sticker or a decoration is resized with a pinch, the
// chrome around the view steps aside and comes back when the pinch ends.
#pragma once

#include "core/ControllerTool.h"
#include "core/ViewController.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace vantiro {

// The pinch's velocity: its sign says grow or shrink; 0 for another recogniser.
float pinchVelocity(const UIGestureRecognizer& pinch);

// The next index of a book of `count` entries, `step` away, wrapping both ways.
inline std::int64_t wrappedIndex(std::int64_t index, std::int64_t step, std::size_t count) {
    const auto size = static_cast<std::int64_t>(count);
    return ((index + step) % size + size) % size;
}

// A step's value as the debug view shows it: the shortest decimal ("0.18").
std::string decimalText(double value);

class PinchChrome : public ControllerTool {
public:
    using ControllerTool::ControllerTool;

    // Hides seven elements when the pinch begins and shows six of them again
    // when it ends; the delete button only when there is something to delete.
    void follow(const UIGestureRecognizer& pinch, bool deleteShown);
    // Hides `views` when the pinch begins and shows them when it ends.
    void follow(const UIGestureRecognizer& pinch, std::span<const ViewRef> views);
};

}  // namespace vantiro
