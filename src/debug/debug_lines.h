// DebugLines: the panel's key/value lines in the order their keys first came. A later value for a key
// replaces it in place; values longer than 4 KiB show cut.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class DebugLines {
 public:
  static constexpr size_t kMaxValueBytes = 4096;

  void Set(const std::string& key, const std::string& value);
  // Removes every line whose key contains `part` (case-sensitive).
  void RemoveContaining(std::string_view part);
  void Clear() { lines_.clear(); }
  const std::string* Find(std::string_view key) const;
  const std::vector<std::pair<std::string, std::string>>& All() const { return lines_; }
  // "key: value\n" for each line, in order.
  void Render(std::string& out) const;

 private:
  std::vector<std::pair<std::string, std::string>> lines_;
};
