// VideoBook: the books of rewarded videos per video key (VideoMgr's state): whether a key is open at
// the player's level, how long its cool-down runs, how many watches are left today under the daily cap
// of the player's payer tier. One record per watched key lives in the preference "__GameVideoData";
// a rewarded close counts a watch and tells the video buttons (GameEvents.VideoRefresh). Days are UTC
// dates of the device clock. Stored times are 32-bit seconds, computed with in 64 bits.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/core/event_manager.h"
#include "gamedata/tables/table_video.h"

class UserData;

namespace monetize {

class VideoBook {
 public:
  static constexpr std::string_view kRecordKey = "__GameVideoData";

  struct Entity {
    std::string ID;
    int32_t Stamp = 0;
    int32_t Times = 0;
    VTableVideo::EntryPtr Config;
  };

  // The run's books (on the game context).
  static VideoBook& Current();

  // Lifecycle: listens for rewarded closes and loads the records.
  void Init(UserData* record);
  bool IsInited() const { return listener_ != nullptr; }

  // Queries: cool-down in seconds (<= 0: ready) and the watches left today.
  double GetVideoInfo(std::string_view key, int& remainTimes);
  double GetVideoCD(std::string_view key);
  // Counts one watch of the key, then answers as GetVideoInfo; a key of no slot or no row is not counted.
  double WatchOnce(std::string_view key, int& remainTimes);
  bool IsOpen(std::string_view key) const;
  VTableVideo::EntryPtr GetConfig(std::string_view key) const;
  // The daily cap of the row for the player's payer tier; 0 means none.
  int DailyCap(const VTableVideo::Entry& row) const;

  // Tester tools
  void Clear();
  void Dump() const;
  bool IgnoreCDandLimit = false;

  const std::vector<std::string>& Order() const { return order_; }

 private:
  void Load();
  void Save();
  void DayCheck(Entity& entity, int64_t now) const;
  void OnRewardedClose(std::string key, bool rewarded);

  UserData* record_ = nullptr;
  std::shared_ptr<VEventListener> listener_;
  std::vector<std::string> order_;  // keys in the order first added
  std::map<std::string, Entity, std::less<>> video_;
};

}  // namespace monetize
