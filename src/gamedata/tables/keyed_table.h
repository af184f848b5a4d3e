// The one implementation of the table shape: rows in file order plus a map from row key to row.
// Entry supplies its column count (MAX_RECORD) and Load(cells); Key is int or std::string (exact,
// case-sensitive). A load parses into new rows and swaps them in only when the whole text is good,
// so a failed load leaves the table as it was.
#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "gamedata/tables/table_exception.h"
#include "gamedata/tables/table_interface.h"
#include "gamedata/tables/table_text.h"

template <class EntryT, class KeyT>
class KeyedTable : public VTableInterface {
 public:
  using Entry = EntryT;
  using Key = KeyT;
  using EntryPtr = std::shared_ptr<const Entry>;
  using KeyArg = std::conditional_t<std::is_same_v<Key, std::string>, std::string_view, Key>;

  explicit KeyedTable(std::string_view fileKey) : fileKey_(fileKey) {}

  // Rows
  const std::vector<EntryPtr>& entries() const { return entries_; }
  EntryPtr GetEntryByID(KeyArg key) const {
    auto it = entryByID_.find(key);
    return it == entryByID_.end() ? nullptr : it->second;
  }

  // Loading
  void LoadTable(std::string_view text) override {
    std::vector<EntryPtr> rows;
    std::map<Key, EntryPtr, std::less<>> byId;
    for (std::string_view line : table_text::SplitRows(text)) {
      std::vector<std::string> cells = table_text::SplitCells(line);
      if (cells.front().empty())
        throw VTableException::ErrorReader("Read File {0} as key is Empty Fail!!!", {fileKey_});
      if (cells.size() != static_cast<size_t>(Entry::MAX_RECORD))
        throw VTableException::ErrorReader("Load {0}, {1} error as CodeSize:{2} not Equal DataSize:{3}",
                                           {cells.front(), fileKey_, std::to_string(Entry::MAX_RECORD),
                                            std::to_string(cells.size())});
      auto entry = std::make_shared<Entry>();
      const TableCells reader(cells, fileKey_);
      entry->Load(reader);
      Key key = ParseKey(reader);
      if (!byId.emplace(key, entry).second)
        throw std::invalid_argument("An item with the same key has already been added. Key: " + cells.front() +
                                    " (" + std::string(fileKey_) + ")");
      entry->strCol = std::move(cells);
      rows.push_back(std::move(entry));
    }
    entries_ = std::move(rows);
    entryByID_ = std::move(byId);
  }
  std::string_view GetInstanceFile() const override { return fileKey_; }

 protected:
  // Rows re-ordered in place by a post-load step (the shop packs); the key map is untouched.
  std::vector<EntryPtr>& MutableEntries() { return entries_; }

 private:
  static Key ParseKey(const TableCells& cells) {
    if constexpr (std::is_same_v<Key, int>) return cells.Int(0);
    else return cells.Text(0);
  }

  std::string_view fileKey_;
  std::vector<EntryPtr> entries_;
  std::map<Key, EntryPtr, std::less<>> entryByID_;
};
