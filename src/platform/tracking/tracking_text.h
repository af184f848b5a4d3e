// Parameter values as the services that take text want them: integers in decimal, "True" / "False",
// floats and doubles in their shortest round-trip form, date-times as "yyyy-MM-ddTHH:mm:ss.000Z" from
// the clock reading as it stands (the game hands local times, so the digits are local), absent as "".
#pragma once

#include <string>

#include "foundation/ports/tracking_port.h"

std::string TrackingText(const TrackingValue& value);
std::string TrackingDateText(const DateTime& time);
