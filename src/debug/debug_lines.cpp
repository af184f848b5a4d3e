/*
 * Keeps the lines in a plain vector searched from the front, so first-come order survives updates
 * and each key appears once.
 */
#include "debug/debug_lines.h"

#include <algorithm>

namespace {

// Cuts at a UTF-8 character boundary so the label never gets half a character.
std::string Cut(const std::string& value) {
  if (value.size() <= DebugLines::kMaxValueBytes) return value;
  // The byte at this index is the first one dropped. If it continues a character, the cut moves
  // back to that character's lead byte: a three-byte character starting at 4095 leaves 4095 bytes.
  size_t end = DebugLines::kMaxValueBytes;
  while (end > 0 && (static_cast<unsigned char>(value[end]) & 0xC0) == 0x80) --end;
  return value.substr(0, end) + "…";
}

}  // namespace

void DebugLines::Set(const std::string& key, const std::string& value) {
  for (auto& [k, v] : lines_) {
    if (k == key) {
      v = Cut(value);
      return;
    }
  }
  lines_.emplace_back(key, Cut(value));
}

// An empty part matches every key and so removes all lines.
void DebugLines::RemoveContaining(std::string_view part) {
  std::erase_if(lines_, [part](const auto& line) { return line.first.find(part) != std::string::npos; });
}

const std::string* DebugLines::Find(std::string_view key) const {
  for (const auto& [k, v] : lines_)
    if (k == key) return &v;
  return nullptr;
}

void DebugLines::Render(std::string& out) const {
  out.clear();
  for (const auto& [k, v] : lines_) {
    out += k;
    out += ": ";
    out += v;
    out += '\n';
  }
}
