// LevelFile: one level file kept as its text and an index of where each entry's value lies in it.
// Opening checks the whole text once with the strict reader; an entry is parsed only when asked for,
// so start-up costs one linear pass however many levels the file holds.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/json.h"
#include "foundation/persist/json_object_index.h"

class LevelFile {
 public:
  using Entry = JsonText::MemberSpan;

  LevelFile() = default;
  // None, with `error` set, when the text is not one whole JSON object.
  static std::optional<LevelFile> Open(std::string text, std::string* error = nullptr);

  // Entries, in file order
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const Entry& At(size_t position) const { return entries_[position]; }
  const Entry& back() const { return entries_.back(); }
  const Entry* Find(std::string_view key) const;
  bool contains(std::string_view key) const { return Find(key) != nullptr; }

  // The entry's value as a tree (the strict reader over its span).
  engine::Json Parse(const Entry& entry) const;
  // The object under `key`; none when it is missing or not an object.
  std::optional<engine::Json> GetObject(std::string_view key) const;

 private:
  std::string text_;
  std::vector<Entry> entries_;
  std::unordered_map<std::string, size_t> byKey_;
};
