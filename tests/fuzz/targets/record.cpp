#include "foundation/persist/file_util.h"
#include "fuzz/targets/feeds.h"
#include "fuzz/targets/scratch.h"
#include "gamedata/record/user_data.h"

namespace fuzz {
namespace {

class Rules : public IRecordRules {
 public:
  int64_t NewPlayerGold() const override { return 100; }
  int MaxLevelID() const override { return 30; }
};

}  // namespace

// The input as the player's save file (scrambled as the game writes it): loaded at start, then the
// record's level, timers and rewards are used and the record is saved again.
void FeedRecord(std::span<const uint8_t> input) {
  const std::filesystem::path dataDir = ScratchDir() / "record-data";
  std::error_code ec;
  std::filesystem::remove_all(dataDir, ec);
  WriteBytes(dataDir / "data", VFileUtil::EncodeJSONText(AsText(input), true));
  std::unique_ptr<engine::Engine> engine = MakeEngine(dataDir);
  Rules rules;
  RecordEnvironment env;
  env.rules = &rules;
  env.serverTimestamp = [] { return int64_t{1'700'000'000}; };
  env.localTimestamp = [] { return int64_t{1'700'000'000}; };
  env.groupId = [] { return 2; };
  env.deviceId = "device-A";
  UserData record(env);
  record.Init();
  record.LoadFromFile();
  record.UnlockLevel(record.Level() + 1);
  record.GetDecoRewardCD();
  record.ClearDecoRewardCD();
  record.AddItem(ItemType::COIN, 10, "fuzz");
  record.DailyRewrd().GetLasttakeTime();
  record.SaveToFile();
}

}  // namespace fuzz
