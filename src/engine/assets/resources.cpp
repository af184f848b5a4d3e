/*
 * Turns a content path into a file under the root and reads it as text, JSON or a scene file.
 * Files are found through Resolve, which refuses unsafe paths before it touches the disk. Text and
 * JSON are read afresh on each call, while parsed scene files stay in prefabs_ until SetRoot;
 * Instantiate hands such a tree to SceneFile::Build.
 */
#include "engine/assets/resources.h"

#include <algorithm>

#include "engine/assets/scene_file.h"
#include "engine/core/json_parse.h"
#include "engine/core/log.h"
#include "engine/io/file_io.h"

namespace engine {

Resources::Resources(std::filesystem::path root) : root_(std::move(root)) {}

void Resources::SetRoot(std::filesystem::path root) {
  root_ = std::move(root);
  // Trees of the old root are destroyed here, so pointers from LoadPrefab must not be kept across
  // this call.
  prefabs_.clear();
}

bool Resources::IsSafeRelativePath(std::string_view path) {
  if (path.empty() || path.size() > kMaxPathLength || path.front() == '/') return false;
  if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
  // Checks each part between slashes: "a/../b" is refused for its second part, while "a..b" passes
  // as an ordinary name. After the last part, begin steps past the path's size and ends the loop.
  for (size_t begin = 0; begin <= path.size();) {
    size_t end = std::min(path.find('/', begin), path.size());
    std::string_view part = path.substr(begin, end - begin);
    if (part == ".." || part.size() > kMaxNameLength) return false;
    begin = end + 1;
  }
  return true;
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view path, std::string_view extension) const {
  if (!IsSafeRelativePath(path)) {
    Log::Error("[Resources] refused path " + std::string(path.substr(0, 120)) + (path.size() > 120 ? "..." : ""));
    return std::nullopt;
  }
  std::filesystem::path full = root_ / std::string(path);
  // Appended, not replaced, so a dot in the name survives: "a.b" with ".txt" gives "a.b.txt".
  full += std::string(extension);
  std::error_code ec;
  if (std::filesystem::is_regular_file(full, ec)) return full;
  return std::nullopt;
}

std::optional<std::filesystem::path> Resources::FindText(std::string_view path) const {
  // The first match wins, so a .txt hides a .json of the same name. The bare path comes last, for
  // names that already carry their extension.
  for (std::string_view ext : {".txt", ".tsv", ".json", ".bytes", ""})
    if (auto found = Resolve(path, ext)) return found;
  return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
  auto file = FindText(path);
  if (!file) return std::nullopt;
  fileio::ReadResult read = fileio::ReadRegularFile(*file, kMaxTextBytes);
  if (!read) {
    Log::Error("[Resources] " + read.error);
    return std::nullopt;
  }
  return std::move(read.text);
}

std::optional<Json> Resources::LoadJson(std::string_view path) const {
  std::optional<std::string> text = LoadText(path);
  if (!text) return std::nullopt;
  std::string error;
  std::optional<Json> tree = ParseJson(*text, &error);
  if (!tree) Log::Error("[Resources] " + std::string(path) + " is not JSON: " + error);
  return tree;
}

bool Resources::HasPrefab(std::string_view path) const { return Resolve(path, ".prefab").has_value(); }

const Json* Resources::LoadPrefab(std::string_view path) {
  if (auto it = prefabs_.find(path); it != prefabs_.end()) return &it->second;
  auto file = Resolve(path, ".prefab");
  if (!file) {
    Log::Error("[Resources] no scene file " + std::string(path));
    return nullptr;
  }
  fileio::ReadResult read = fileio::ReadRegularFile(*file, kMaxTextBytes);
  std::string error = read.error;
  std::optional<Json> tree = read ? ParseJson(read.text, &error) : std::nullopt;
  if (!tree || !tree->is_object()) {
    Log::Error("[Resources] scene file " + std::string(path) + " is not a JSON object" + (tree ? "" : ": " + error));
    return nullptr;
  }
  // Map nodes do not move, so the pointer stays good while other scene files load. Failures are
  // not stored and are tried again on the next call.
  return &prefabs_.emplace(std::string(path), std::move(*tree)).first->second;
}

GameObject* Resources::Instantiate(std::string_view path, GameObject* parent) {
  const Json* tree = LoadPrefab(path);
  return tree ? SceneFile::Build(*tree, parent, path) : nullptr;
}

}  // namespace engine
