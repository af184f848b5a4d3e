// The app's streaming assets: the folder of bundles (and their manifest) shipped beside the program.
// The program points it at the build's packed folder; tests may point it anywhere.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/engine.h"

namespace engine {

class StreamingAssets final : public EngineService {
 public:
  explicit StreamingAssets(Engine&) {}
  static StreamingAssets& Get() { return Engine::Current().GetService<StreamingAssets>(); }

  const std::filesystem::path& Root() const { return root_; }
  void SetRoot(std::filesystem::path root) { root_ = std::move(root); }
  // The file of that plain name under the root; nothing for names with folders or "..".
  std::optional<std::filesystem::path> PathOf(std::string_view name) const;
  std::optional<std::string> LoadText(std::string_view name) const;

 private:
  std::filesystem::path root_;
};

// A file name of letters, digits, '.', '_' and '-' that does not start with '.'.
bool IsPlainFileName(std::string_view name);

}  // namespace engine
