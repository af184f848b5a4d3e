/*
 * Loads the input as a settings file, then reads several names, including an empty one, as each
 * type, so values meet getters of the wrong type.
 */
#include "engine/io/settings.h"
#include "fuzz/targets/feeds.h"
#include "fuzz/targets/scratch.h"

namespace fuzz {

void FeedSettings(std::span<const uint8_t> input) {
  const std::filesystem::path file = ScratchDir() / "settings.json";
  WriteBytes(file, AsText(input));
  engine::Settings settings;
  settings.LoadFile(file);
  for (std::string_view name : {"env", "account_server", "project_id", "a", ""}) {
    settings.GetString(name);
    settings.GetInt(name);
    settings.GetBool(name, false);
  }
}

}  // namespace fuzz
