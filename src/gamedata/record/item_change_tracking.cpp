/*
 * Derives the whole event from the two counts: the direction of the change picks the name and
 * keys, and coins get their own keys and no item type.
 */
#include "gamedata/record/item_change_tracking.h"

#include "gamedata/record/item_type_names.h"

std::optional<TrackingEvent> ItemChangeTracking(ItemType type, int64_t before, int64_t after,
                                                std::string_view reason) {
  if (after == before) return std::nullopt;
  bool gain = after > before;
  bool coin = type == ItemType::COIN;
  auto low32 = [](int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); };
  TrackingEvent event;
  event.name = std::string(coin ? "coin" : "item") + (gain ? "_gain" : "_cost");
  event.parameters.emplace_back(coin ? "coinBefore" : "itemBefore", low32(before));
  // The difference keeps its sign, so a fall from 100 to 70 is sent as a cost of -30.
  event.parameters.emplace_back(gain ? (coin ? "coinAward" : "itemAward") : "cost", low32(after - before));
  if (!coin) event.parameters.emplace_back("itemType", ItemTypeName(type));
  event.parameters.emplace_back(gain ? "gainType" : "costType", std::string(reason));
  return event;
}
