// Helpers on the standard list and map types.
#pragma once

#include <algorithm>
#include <vector>

namespace CollectionExtension {

// Removes and returns the last element; an empty list stays empty and gives T's default.
template <class T>
T Pop(std::vector<T>& list) {
  if (list.empty()) return T{};
  T last = std::move(list.back());
  list.pop_back();
  return last;
}

// The key's value, or the value type's default; the map is not changed.
template <class Map, class Key>
typename Map::mapped_type GetSafe(const Map& dict, const Key& key) {
  auto found = dict.find(key);
  return found != dict.end() ? found->second : typename Map::mapped_type{};
}

template <class Map, class Key, class Value>
void AddToValueSafe(Map& dict, const Key& key, const Value& value) {
  dict[key].push_back(value);
}

// Appends only when the key's list holds no equal value.
template <class Map, class Key, class Value>
void AddToValueUniqueSafe(Map& dict, const Key& key, const Value& value) {
  auto& list = dict[key];
  if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

}  // namespace CollectionExtension
