// The one place the process's date conventions are chosen. The headless
// runner pins them, so a script's dump reads the same on every machine; the
// desktop window takes the user's time zone and locale.
#pragma once

#include "platform/foundation/DateFormatter.h"

namespace vantiro {

// TZ=UTC and the fixed English style. Call before anything formats a date.
DateConvention pinHeadlessDateConventions();

// The environment's time zone (TZ or the system's) and LC_TIME locale.
DateConvention useEnvironmentDateConventions();

}  // namespace vantiro
