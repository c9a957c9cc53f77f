#include "DateConventions.h"

#include <clocale>
#include <cstdlib>
#include <ctime>

namespace vantiro {

DateConvention pinHeadlessDateConventions() {
    setenv("TZ", "UTC", 1);
    tzset();
    std::setlocale(LC_TIME, "C");
    return DateConvention::english;
}

DateConvention useEnvironmentDateConventions() {
    tzset();
    // A locale the machine lacks leaves the C conventions in place.
    std::setlocale(LC_TIME, "");
    return DateConvention::userLocale;
}

}  // namespace vantiro
