// The local notifications of one pause, computed from the clock and the player's state alone: the
// evening reminder or answer hint, the morning feeding bonus and the series for players who stay away.
// Target times are local wall-clock times; each delay is measured between real instants, so a
// reminder at 20:15 stays at 20:15 across a daylight-saving change. No engine, no bus.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VNotification {

struct sNotification {
  int32_t id = 0;
  int32_t seqId = 0;
  int64_t endTime = 0;  // local seconds since 1970-01-01 00:00 of the local clock
  int32_t seconds = 0;  // delay from scheduling to the target
  std::string title;
  std::string text;
  int32_t intervalSeconds = 0;
  std::string extra;  // "{id : <id at creation>}"
};

}  // namespace VNotification

namespace notification {

enum class NotificationType { normal = 0, dailyReward = 1, weekendActivity = 2, awakeInactiveUsers = 3, test = 4 };
std::string_view TypeName(int type);

// Translation of a text id, with one argument when given.
using Translate = std::function<std::string(std::string_view id, const std::optional<std::string>& arg)>;

struct BatchInputs {
  int64_t now = 0;             // Unix seconds (UTC)
  int64_t firstEnterTime = 0;  // "NEW_LEVEL_FIRST_ENTER_TIME", 0 when none
  bool feedUnlocked = false;
  int feedCd = 0;     // seconds to the next feeding
  int feedTimes = 0;  // feeds left today
  std::string hintWord;  // the shortest answer not yet found ("" when none)
  int reminderText = 4;  // 4, 5 or 6: one draw per scheduling
  std::string platform;  // the Android cleaning applies only where this is "Android"
  std::string platformVersion;
  Translate translate;
};

inline constexpr int kAndroidVersionToSupportCustomTitle = 7;
inline constexpr int kAndroidVersionToSupportEmoji = 6;
inline constexpr std::string_view kDefaultAndroidTid = "TID_NOTIFICATION_TITLE_ANDROID";

// The batch in order (normal, daily bonus, inactive), ids still type x 1000 + index; candidates whose
// time has passed are dropped with an error line.
std::vector<VNotification::sNotification> BuildBatch(const BatchInputs& in);
// Ids and seqIds become positions from 0.
void Renumber(std::vector<VNotification::sNotification>& batch);
// The log block of a batch ("===- Scheduled Notifications:N -===" ... "===- The End -===").
std::string DescribeBatch(const std::vector<VNotification::sNotification>& batch, int64_t now);

// Android cleaning by OS version text.
std::optional<int> MajorVersion(std::string_view version);
bool KeepsTitle(std::string_view version);
// Characters outside the basic plane (emoji) removed when the version is below 6.
std::string CleanText(std::string_view text, std::string_view version);

// Local-time helpers on the process's time zone.
int64_t LocalSecondsOf(int64_t utc);
// The instant of a local wall-clock time; in a skipped hour, the one after it.
int64_t UtcOfLocal(int64_t localSeconds);

}  // namespace notification
