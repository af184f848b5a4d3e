// The tracking event of one item count change: "coin_gain", "coin_cost", "item_gain" or "item_cost"
// with their parameters in order; none when the count did not change. The numbers are the low 32 bits
// of before and of the difference, as the tracking service takes them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "foundation/ports/tracking_port.h"  // TrackingEvent
#include "gamedata/tables/item_type.h"

std::optional<TrackingEvent> ItemChangeTracking(ItemType type, int64_t before, int64_t after,
                                                std::string_view reason);
