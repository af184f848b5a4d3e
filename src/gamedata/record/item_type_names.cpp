/*
 * Converts item kinds to text and back; the way back scans the name table from the top and does
 * not accept the number that an unnamed value is written as.
 */
#include "gamedata/record/item_type_names.h"

#include <cctype>

std::string ItemTypeName(ItemType type) {
  if (auto name = KivSerialization::NameOf(type)) return std::string(*name);
  return std::to_string(static_cast<int>(type));
}

std::optional<ItemType> ItemTypeFromName(std::string_view name) {
  auto sameIgnoringCase = [](std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // toupper is undefined for negative values, hence the unsigned char casts.
    for (size_t i = 0; i < a.size(); ++i)
      if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
        return false;
    return true;
  };
  for (const auto& entry : VSDEnumNames(ItemType{}))
    if (sameIgnoringCase(entry.name, name)) return entry.value;
  return std::nullopt;
}
