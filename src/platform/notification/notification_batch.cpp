/*
 * Computes the notification list for one moment. Builder fixes the local time and the start of the
 * local day once, so its three series share the same clock, and each candidate goes through Add,
 * which drops past targets, adapts Android texts and works out the delay. Targets are plain sums
 * on local seconds with days of 86400; only UtcOfLocal turns them back into real instants.
 * DescribeBatch reads the type out of the id, so it has to run before Renumber.
 */
#include "platform/notification/notification_batch.h"

#include <charconv>
#include <chrono>
#include <ctime>

#include "engine/core/log.h"

namespace notification {
namespace {

using VNotification::sNotification;
constexpr int64_t kDay = 86400;

// Rounds down to the start of the day, also before 1970. Division cuts toward zero, so -1 gives
// day 0 with remainder -1; the step down makes it day -1, and the result is -86400.
int64_t FloorDay(int64_t localSeconds) {
  int64_t d = localSeconds / kDay;
  if (localSeconds % kDay < 0) --d;
  return d * kDay;
}

int64_t At(int64_t dayStart, int hour, int minute, int second) {
  return dayStart + hour * 3600 + minute * 60 + second;
}

int DayOfMonth(int64_t localSeconds) {
  // The whole days since 1970-01-01 are turned into a calendar date: 2678400 seconds are 31 days,
  // which is 1 February, so the result is 1.
  const std::chrono::sys_days day{std::chrono::days(FloorDay(localSeconds) / kDay)};
  return static_cast<int>(static_cast<unsigned>(std::chrono::year_month_day(day).day()));
}

std::string LocalText(int64_t localSeconds) {
  const time_t t = static_cast<time_t>(localSeconds);
  tm parts{};
  // The seconds already contain the local offset, so they are split as if they were UTC;
  // localtime_r would add the offset a second time.
  gmtime_r(&t, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
  return text;
}

class Builder {
 public:
  explicit Builder(const BatchInputs& in) : in_(in), nowLocal_(LocalSecondsOf(in.now)), today_(FloorDay(nowLocal_)) {}

  std::vector<sNotification> Build() {
    AddNormal();
    AddDailyBonus();
    AddInactive();
    // The list is moved out, so a Builder is good for one Build.
    return std::move(batch_);
  }

 private:
  std::string T(std::string_view id, const std::optional<std::string>& arg = std::nullopt) const {
    // Without a translator the id itself becomes the text and the argument is dropped.
    return in_.translate ? in_.translate(id, arg) : std::string(id);
  }

  void Add(NotificationType type, int64_t target, std::string title, std::string text, int index) {
    // The type stays readable as id / 1000 while the index is below 1000: type 3 with index 30
    // gives 3030, and 3030 / 1000 is 3 again.
    const int32_t id = static_cast<int32_t>(type) * 1000 + index;
    if (nowLocal_ >= target) {
      engine::Log::Error("Notification " + std::to_string(id) + "'s endTime is wrong,title is :" + title);
      return;
    }
    if (in_.platform == "Android") {
      // Below version 7, or with a version that cannot be read, the common Android title replaces
      // the notification's own.
      if (!KeepsTitle(in_.platformVersion)) title = T(kDefaultAndroidTid);
      text = CleanText(text, in_.platformVersion);
    }
    sNotification n;
    n.id = n.seqId = id;
    n.endTime = target;
    // Both sides are real instants. When the clock jumps forward an hour in between, 24 hours on
    // the wall clock give 82800 seconds, not 86400.
    n.seconds = static_cast<int32_t>(UtcOfLocal(target) - in_.now);
    n.title = std::move(title);
    n.text = std::move(text);
    // Renumber does not touch this text, so it is the one place where the original id survives.
    n.extra = "{id : " + std::to_string(id) + "}";
    batch_.push_back(std::move(n));
  }

  void AddNormal() {
    const std::string reminderTitle = T("TID_NOTIFICATION_NORMAL2_TITLE");
    const std::string reminderText = T("TID_NOTIFICATION_NORMAL" + std::to_string(in_.reminderText));
    const std::string hintTitle = T("TID_NOTIFICATION_ANSWER_TITLE");
    const std::string hintText = T("TID_NOTIFICATION_ANSWER", in_.hintWord);
    const int64_t today = At(today_, 20, 15, 0);
    const int64_t tomorrow = today + kDay;
    const bool useToday = today > nowLocal_;
    const int64_t entered = in_.firstEnterTime;
    // The hint needs at least 25200 seconds, seven hours, between the first entry and 20:15. On a
    // day without a clock change, entering at 13:15 just qualifies and 13:16 gets the reminder.
    // Tomorrow's slot asks only that an entry time exists.
    const bool hintToday = entered != 0 && UtcOfLocal(today) - entered >= 25200;
    const bool hintTomorrow = entered != 0;
    if (useToday) Add(NotificationType::normal, today, hintToday ? hintTitle : reminderTitle,
                      hintToday ? hintText : reminderText, 1);
    Add(NotificationType::normal, tomorrow, hintTomorrow ? hintTitle : reminderTitle,
        hintTomorrow ? hintText : reminderText, 2);
  }

  void AddDailyBonus() {
    for (int day = 0; day < 2; ++day) {
      const int64_t target = At(today_ + day * kDay, 8, 15, 0);
      // Checked here as well as in Add, so an ordinary pause after 08:15 leaves no error line.
      if (nowLocal_ >= target) continue;
      if (day == 0) {
        if (!in_.feedUnlocked) continue;
        // The feeding conditions apply to today only; tomorrow's bonus is added regardless. At
        // 07:00 a wait of 4500 seconds ends exactly at 08:15 and is accepted, while 4501 skips
        // today.
        if (in_.feedCd > 0 && nowLocal_ + in_.feedCd > target) continue;
        if (in_.feedTimes <= 0) continue;
      }
      Add(NotificationType::dailyReward, target, T("TID_NOTIFICATION_BONUS_TITLE"), T("TID_NOTIFICATION_DAILY_BONUS"),
          day);
    }
  }

  void AddInactive() {
    const int64_t base = At(today_ + 3 * kDay, 20, 15, 0);
    for (int k = 0; k < 3; ++k) {
      const int64_t target = base + k * kDay;
      // Days three, four and five from today. The day of the month picks one of three texts: on
      // the 14th, 14 % 3 + 1 is 3.
      Add(NotificationType::awakeInactiveUsers, target, T("TID_NOTIFICATION_AWAKE_TITLE"),
          T("TID_NOTIFICATION_AWAKE_" + std::to_string(DayOfMonth(target) % 3 + 1), in_.hintWord), k);
    }
    // The text follows the day of B + i, not of the target: kept as the series was written.
    for (int i = 0; i < 10; ++i) {
      const int64_t target = base + 3 * (i + 1) * kDay;
      // Targets lie 3, 6 and so on up to 30 days after the base. The indexes 3 to 30 follow the 0
      // to 2 used above, so ids within this type never collide.
      Add(NotificationType::awakeInactiveUsers, target, T("TID_NOTIFICATION_REWARD_TITLE"),
          T("TID_NOTIFICATION_REWARD_" + std::to_string(DayOfMonth(base + i * kDay) % 3 + 1)), 3 * (i + 1));
    }
  }

  // A reference, not a copy: the inputs must outlive the Builder.
  const BatchInputs& in_;
  // Must stay declared before today_, which is computed from it; members are initialised in
  // declaration order.
  const int64_t nowLocal_;
  const int64_t today_;
  std::vector<sNotification> batch_;
};

}  // namespace

std::string_view TypeName(int type) {
  switch (type) {
    case 0: return "normal";
    case 1: return "dailyReward";
    case 2: return "weekendActivity";
    case 3: return "awakeInactiveUsers";
    case 4: return "test";
  }
  return "unknown";
}

std::vector<sNotification> BuildBatch(const BatchInputs& in) { return Builder(in).Build(); }

void Renumber(std::vector<sNotification>& batch) {
  // Ids 1, 2 and 1001 become 0, 1 and 2, after which the type can no longer be read from them.
  for (size_t i = 0; i < batch.size(); ++i) batch[i].id = batch[i].seqId = static_cast<int32_t>(i);
}

std::string DescribeBatch(const std::vector<sNotification>& batch, int64_t now) {
  std::string out = "===- Scheduled Notifications:" + std::to_string(batch.size()) + " -===\n";
  const std::string scheduled = LocalText(LocalSecondsOf(now));
  for (const sNotification& n : batch) {
    out += "\tNotification (" + std::string(TypeName(n.id / 1000)) + ")\n";
    out += "\t\tSchedule Time: (" + scheduled + ")\n";
    out += "\t\tEnd Time: (" + LocalText(n.endTime) + ")\n";
    out += "\t\tSeconds: (" + std::to_string(n.seconds) + ")\n";
    out += "\t\tTitle: (" + n.title + ")\n";
    out += "\t\tContent: (" + n.text + ")\n";
    out += "\t\tExtra Data: (" + n.extra + ")\n\n";
  }
  return out + "===- The End -===\n";
}

// "7.1.2" gives 7 and ".8" gives 8; "7a.1" and an empty text give nothing, because the part must
// be a number to its last character.
std::optional<int> MajorVersion(std::string_view version) {
  // The first non-empty part between dots, read whole as an integer.
  size_t start = 0;
  while (start < version.size()) {
    size_t dot = version.find('.', start);
    if (dot == std::string_view::npos) dot = version.size();
    if (dot > start) {
      std::string_view part = version.substr(start, dot - start);
      int value = 0;
      auto [at, error] = std::from_chars(part.data(), part.data() + part.size(), value);
      if (error != std::errc() || at != part.data() + part.size()) return std::nullopt;
      return value;
    }
    start = dot + 1;
  }
  return std::nullopt;
}

bool KeepsTitle(std::string_view version) {
  std::optional<int> major = MajorVersion(version);
  return major && *major >= kAndroidVersionToSupportCustomTitle;
}

std::string CleanText(std::string_view text, std::string_view version) {
  if (version.empty()) return std::string(text);
  std::optional<int> major = MajorVersion(version);
  if (!major) {
    engine::Log::Info("[VNotificationLogic]the OS version " + std::string(version) + " is no number; counted as 6");
    major = 6;
  }
  // A version that could not be read was set to 6 above, so it passes here and the text keeps its
  // emoji.
  if (*major >= kAndroidVersionToSupportEmoji) return std::string(text);
  // A four-byte UTF-8 sequence is one code point outside the basic plane: two surrogates in UTF-16.
  std::string out;
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte tells the length: 0xC3 gives 2, 0xE2 gives 3, 0xF0 gives 4. A stray
    // continuation byte counts as 1, so the loop always advances.
    size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    // A sequence cut off at the end is limited to the bytes left, so it is no longer four long and
    // is copied as it stands.
    length = std::min(length, text.size() - i);
    if (length != 4) out.append(text.substr(i, length));
    i += length;
  }
  return out;
}

int64_t LocalSecondsOf(int64_t utc) {
  const time_t t = static_cast<time_t>(utc);
  tm local{};
  localtime_r(&t, &local);
  // The offset is the one in force at that instant, daylight saving included: at two hours ahead
  // of UTC, 7200 is added.
  return utc + local.tm_gmtoff;
}

int64_t UtcOfLocal(int64_t localSeconds) {
  const time_t t = static_cast<time_t>(localSeconds);
  tm parts{};
  gmtime_r(&t, &parts);
  // Lets mktime find out whether daylight saving applies on that date; the 0 left by gmtime_r
  // would claim standard time and shift summer targets.
  parts.tm_isdst = -1;
  return static_cast<int64_t>(mktime(&parts));
}

}  // namespace notification
