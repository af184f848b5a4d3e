/*
 * Open indexes the text once; lookups then go through byKey_ to an entry, and only that entry's
 * span is parsed.
 */
#include "puzzle/model/level_file.h"

#include "foundation/persist/json_text.h"

std::optional<LevelFile> LevelFile::Open(std::string text, std::string* error) {
  std::optional<std::vector<Entry>> entries = JsonText::IndexObject(text, error);
  if (!entries) return std::nullopt;
  LevelFile file;
  // Entries locate values by offset, so they fit only this very text.
  file.text_ = std::move(text);
  file.entries_ = std::move(*entries);
  file.byKey_.reserve(file.entries_.size());
  // emplace keeps the first position of a repeated key.
  for (size_t i = 0; i < file.entries_.size(); ++i) file.byKey_.emplace(file.entries_[i].key, i);
  return file;
}

const LevelFile::Entry* LevelFile::Find(std::string_view key) const {
  auto it = byKey_.find(std::string(key));
  return it == byKey_.end() ? nullptr : &entries_[it->second];
}

engine::Json LevelFile::Parse(const Entry& entry) const {
  // The span was checked when the file was opened, so this only fails on a broken index.
  std::optional<engine::Json> value = JsonText::Parse(std::string_view(text_).substr(entry.offset, entry.length));
  return value ? std::move(*value) : engine::Json();
}

std::optional<engine::Json> LevelFile::GetObject(std::string_view key) const {
  const Entry* entry = Find(key);
  // The kind comes from the index, so a value of another kind is refused without parsing.
  if (!entry || entry->kind != Entry::Kind::Object) return std::nullopt;
  return Parse(*entry);
}
