// The names of ItemType, the text form of an item kind wherever it is text: dictionary keys of the
// save file ("COIN"), tracking parameters, fly types and icon pools.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/persist/vsd.h"
#include "gamedata/tables/item_type.h"

// Found by the serializer next to ItemType, so dictionaries keyed by it write member names.
constexpr std::array<KivSerialization::EnumName<ItemType>, 12> VSDEnumNames(ItemType) {
  return {{{ItemType::NONE, "NONE"},
           {ItemType::COIN, "COIN"},
           {ItemType::RANDOM_HINT, "RANDOM_HINT"},
           {ItemType::POINT_HINT, "POINT_HINT"},
           {ItemType::MULTI_HINT, "MULTI_HINT"},
           {ItemType::PRE_BONUS, "PRE_BONUS"},
           {ItemType::SHUFFLE, "SHUFFLE"},
           {ItemType::DECOR, "DECOR"},
           {ItemType::BLASTING, "BLASTING"},
           {ItemType::COUNT, "COUNT"},
           {ItemType::STAR, "STAR"},
           {ItemType::WEEKEND_SCORE, "WEEKEND_SCORE"}}};
}

// The member's name; a value that names no member as its number.
std::string ItemTypeName(ItemType type);
// The member of a name, ignoring case; nothing for a text that names no member.
std::optional<ItemType> ItemTypeFromName(std::string_view name);
