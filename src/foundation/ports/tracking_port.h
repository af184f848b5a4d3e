// ITracking: the game's analytics events. The once-per-install events and the common event operations
// are kept here over the preferences, so every tracker sends them by the same rules; a tracker only says
// where an event goes. The default writes each event's name to the log.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "foundation/toolbox/date_time.h"

// One parameter's value: absent, text, 32- or 64-bit integer, float, double, flag or date-time.
using TrackingValue = std::variant<std::monostate, std::string, int32_t, int64_t, float, double, bool, DateTime>;
// Parameters in the order they were added; a key appears once.
using TrackingParams = std::vector<std::pair<std::string, TrackingValue>>;

struct TrackingEvent {
  using Value = TrackingValue;
  std::string name;
  TrackingParams parameters;
};

class ITracking {
 public:
  virtual ~ITracking() = default;

  // Sends the event with the common fields (a fresh event carries neither user, times nor level).
  virtual void LogEvent(const TrackingEvent& event, float valueToSum = 0, bool fresh = false);
  // The player record's user id when there is one, else the device id.
  virtual std::string UserIdForTracking();

  // Common events, one parameter each unless told
  void LogSysTap(const std::string& sysType) { LogOne("sys_tap", "sysType", sysType); }
  void LogNotification(const std::string& pushId) { LogOne("notification_visit", "pushId", pushId); }
  void LogLevelClear(const std::string& step) { LogOne("level_clear_record", "step", step); }
  void LogVideoBtnTab(const std::string& slot) { LogOne("video_btn_tap", "slot", slot); }
  void LogPackPop(const std::string& slot) { LogOne("pack_pop", "slot", slot); }
  void LogWordVerification(const std::string& result) { LogOne("word_verification", "result", result); }
  void LogActivateWord(const std::string& word) { LogOne("word_spelled", "word", word); }
  void LogPreLevelOpen(const std::string& reason) { LogOne("enter_pre_level", "openType", reason); }
  void LogWatchVideo(const std::string& behaviour) { LogOne("watch_video", "videoType", behaviour); }
  void LogOpenAnimation(bool isSkip) { LogOne("open_animation", "isSkip", isSkip); }
  // "daily_reward_available" with "rewardId" and "time" (the reason).
  void LogDailyRewardAvailable(int32_t rewardId, const std::string& reason);
  // "word_connect" with "word", "hintCount", "dHintCount", "mHintCount".
  void LogWordConnect(const std::string& word, int32_t hintCount, int32_t dhintCount, int32_t mhintCount);
  // "video_entry" with "videoType" and "openType".
  void LogVideoEntry(const std::string& videoType, const std::string& videoEntry);

  // Once per install
  // "fresh_" + name, remembered under "bi.fresh." + name (saved at once); a flag an older build left
  // under "tracking.fresh." + name counts as sent.
  void LogFreshEvent(const std::string& name);
  // "start_level" / "end_level" with "levelId", for levels up to 100, once each; the fresh "start_" /
  // "end_" + id follows for the first levels and a few milestones.
  void LogFreshLevelStart(int level);
  void LogFreshLevelEnd(int level);
  // "continue_level" with "levelId", for levels up to 100, once each.
  void LogFreshLevelContinue(int level);
  // "lv2_letter_" + id once, for the first three letters spelt on level 2.
  void LogFreshSpellLetter(int id, int level);

 private:
  void LogOne(const char* name, const char* key, TrackingValue value);
  // Sets the flag and answers true the first time `key` is seen.
  static bool FirstTime(const std::string& key, bool saveNow);
  void LogFreshLevel(const char* flagPrefix, const char* event, const char* freshPrefix, int level);
};
