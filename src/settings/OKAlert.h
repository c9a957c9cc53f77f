// The one kind of alert the settings show: a title, a message and "OK".
#pragma once

#include "core/ViewController.h"

#include <optional>
#include <string>

namespace vantiro {

void presentOKAlert(ViewController& vc, std::string title, std::optional<std::string> message);

}  // namespace vantiro
