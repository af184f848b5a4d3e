#include "engine/io/prefs.h"
#include "foundation/clock/time_utils.h"
#include "fuzz/targets/feeds.h"
#include "fuzz/targets/scratch.h"

namespace fuzz {

// The preferences file as a start of the game reads it, then the clock that takes its offsets from it.
void FeedPrefs(std::span<const uint8_t> input) {
  const std::filesystem::path dataDir = ScratchDir() / "prefs-data";
  std::error_code ec;
  std::filesystem::remove_all(dataDir, ec);
  WriteBytes(dataDir / "prefs.json", AsText(input));
  std::unique_ptr<engine::Engine> engine = MakeEngine(dataDir);
  KivSDK::TimeUtils::Reset();
  KivSDK::TimeUtils::Init();
  int64_t now = KivSDK::TimeUtils::ServerTimestamp();
  KivSDK::TimeUtils::LocalTimestamp();
  KivSDK::TimeUtils::GetStartOfTheDay(now);
  for (std::string_view key : {"tu.suptime2", "v.tof1", "settings.sound", "abtest_group_id"}) {
    engine->GetPrefs().GetInt(key);
    engine->GetPrefs().GetFloat(key);
    engine->GetPrefs().GetString(key);
  }
  engine->GetPrefs().Save();
}

}  // namespace fuzz
