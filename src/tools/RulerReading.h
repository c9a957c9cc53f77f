// The ruler's reading of the distance between two points: rounded to the
// millimetre, then shown in centimetres or inches to two decimals, as the
// shortest decimal with at least one digit after the point ("12.0 CM",
// "39.37 IN").
#pragma once

#include "platform/foundation/Math.h"

#include <string>

namespace vantiro {

std::string formatRulerReading(const Vector3& p, const Vector3& q, bool centimeterMode);

}  // namespace vantiro
