// Resources by path under the resources folder: text assets ("tables/0/video" finds video.tsv, .txt,
// .json or .bytes) and scene files ("Dialogs/Main_Splash_Dialog" finds Main_Splash_Dialog.prefab).
// Paths come from content and code, never from players; still, absolute paths, "..", and names too long
// for the file system are refused with a log line, and no lookup throws.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/json.h"

namespace engine {

class GameObject;

class Resources {
 public:
  explicit Resources(std::filesystem::path root);

  const std::filesystem::path& Root() const { return root_; }
  void SetRoot(std::filesystem::path root);

  std::optional<std::string> LoadText(std::string_view path) const;
  // A text asset read as JSON by the strict reader; nothing (and an error log) when missing or malformed.
  std::optional<Json> LoadJson(std::string_view path) const;
  bool HasText(std::string_view path) const { return FindText(path).has_value(); }
  std::optional<std::filesystem::path> FindText(std::string_view path) const;

  // The parsed scene file (cached), or null with an error log.
  const Json* LoadPrefab(std::string_view path);
  bool HasPrefab(std::string_view path) const;
  // Builds the scene file's tree under `parent` (or as a root); null when missing or malformed.
  GameObject* Instantiate(std::string_view path, GameObject* parent = nullptr);

  static bool IsSafeRelativePath(std::string_view path);

  // Far above any real asset (the largest level bundle source is a few hundred KiB).
  static constexpr size_t kMaxTextBytes = size_t{16} << 20;
  static constexpr size_t kMaxPathLength = 512;
  static constexpr size_t kMaxNameLength = 200;  // one folder or file name; the file system allows 255

 private:
  std::optional<std::filesystem::path> Resolve(std::string_view path, std::string_view extension) const;

  std::filesystem::path root_;
  std::map<std::string, Json, std::less<>> prefabs_;
};

}  // namespace engine
