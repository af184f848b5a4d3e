// A mutable lookup from a key to a group of elements.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "foundation/toolbox/comparers.h"

// Keeps elements grouped by key in a hash map whose entries each hold a Group with its own vector.
// Lookups return the stored group itself, so edits through TryGetValue change the map's contents.
// Group::Key is separate from the map's key, and filling goes straight through the public Dict.
template <class TKey, class TElement>
class Group {
 public:
  size_t Count() const { return List.size(); }
  TElement& operator[](size_t index) { return List.at(index); }
  const TElement& operator[](size_t index) const { return List.at(index); }
  // Later elements shift down by one: removing index 1 from [a, b, c] leaves c at index 1. An
  // index past the end is ignored.
  void RemoveAt(size_t index) {
    if (index < List.size()) List.erase(List.begin() + static_cast<std::ptrdiff_t>(index));
  }
  auto begin() const { return List.begin(); }
  auto end() const { return List.end(); }

  TKey Key{};
  std::vector<TElement> List;
};

template <class TKey, class TElement>
class LookupDict {
 public:
  using GroupType = Group<TKey, TElement>;

  // No comparer means TKey's own equality and hash.
  explicit LookupDict(const IEqualityComparer<TKey>* keyEquality = nullptr)
      : Dict(0, HashThrough<TKey>{keyEquality}, EqualThrough<TKey>{keyEquality}) {}

  // A missing key throws std::out_of_range.
  const GroupType& operator[](const TKey& key) const { return Dict.at(key); }
  size_t Count() const { return Dict.size(); }
  bool Contains(const TKey& key) const { return Dict.contains(key); }
  // The pointer leads into the map and stays valid through inserts, until this key is removed.
  bool TryGetValue(const TKey& key, GroupType*& group) {
    auto found = Dict.find(key);
    group = found != Dict.end() ? &found->second : nullptr;
    return group != nullptr;
  }
  void Remove(const TKey& key) { Dict.erase(key); }
  auto begin() const { return Dict.begin(); }
  auto end() const { return Dict.end(); }

 public:
  std::unordered_map<TKey, GroupType, HashThrough<TKey>, EqualThrough<TKey>> Dict;
};
