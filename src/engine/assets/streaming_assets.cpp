/*
 * Turns a plain file name into a path under the root and reads it as text; a rejected name or an
 * unset root yields nothing.
 */
#include "engine/assets/streaming_assets.h"

#include <algorithm>
#include <cctype>

#include "engine/io/file_io.h"

namespace engine {

bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name.size() > 128 || name.front() == '.') return false;
  // Characters are taken as unsigned because isalnum is undefined for negative values. Slashes
  // fail here.
  return std::all_of(name.begin(), name.end(),
                     [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '_' || c == '-'; });
}

std::optional<std::filesystem::path> StreamingAssets::PathOf(std::string_view name) const {
  if (!IsPlainFileName(name) || root_.empty()) return std::nullopt;
  return root_ / std::string(name);
}

std::optional<std::string> StreamingAssets::LoadText(std::string_view name) const {
  auto path = PathOf(name);
  return path ? fileio::ReadFile(*path) : std::nullopt;
}

}  // namespace engine
