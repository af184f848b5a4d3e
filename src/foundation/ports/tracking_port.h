// ITracking: the game's analytics events. The once-per-install events are kept here over the
// preferences, so every tracker sends them by the same rules; a tracker only says where an event goes.
// The default writes each event to the log.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

struct TrackingEvent {
  using Value = std::variant<int32_t, std::string>;
  std::string name;
  std::vector<std::pair<std::string, Value>> parameters;
};

class ITracking {
 public:
  virtual ~ITracking() = default;

  // Sends the event with the common fields (a fresh event carries neither user, times nor level).
  virtual void LogEvent(const TrackingEvent& event, int64_t valueToSum = 0, bool fresh = false);

  // "sys_tap" with "sysType": a choice the game made for the player.
  void LogSysTap(const std::string& sysType) { LogEvent({.name = "sys_tap", .parameters = {{"sysType", sysType}}}); }
  // "watch_video" with "videoType": a rewarded video watched to its reward.
  void LogWatchVideo(const std::string& videoType) {
    LogEvent({.name = "watch_video", .parameters = {{"videoType", videoType}}});
  }

  // Once per install
  // "fresh_" + name, remembered under "bi.fresh." + name (saved at once).
  void LogFreshEvent(const std::string& name);
  // "start_level" / "end_level" with "levelId", for levels up to 100, once each; the fresh "start_" /
  // "end_" + id follows for the first levels and a few milestones.
  void LogFreshLevelStart(int level);
  void LogFreshLevelEnd(int level);
  // "continue_level" with "levelId", for levels up to 100, once each.
  void LogFreshLevelContinue(int level);

 private:
  // Sets the flag and answers true the first time `key` is seen.
  static bool FirstTime(const std::string& key, bool saveNow);
  void LogFreshLevel(const char* flagPrefix, const char* event, const char* freshPrefix, int level);
};
