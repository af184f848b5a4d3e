/*
 * Keeps the game clock as an offset added to device uptime. Init first settles on a local offset,
 * from preferences or the wall clock, then posts a heartbeat whose answer may replace it later
 * through OnHeartbeat and SyncTime. The offset and the uptime it was taken at are saved as a pair,
 * which the next start uses to decide whether the offset still holds. Readings add test offsets
 * outside production, and the state lives in the current game context, so most calls need one.
 */
#include "foundation/clock/time_utils.h"

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/prefs.h"
#include "engine/io/settings.h"
#include "foundation/context/game_context.h"
#include "foundation/persist/json_text.h"

namespace KivSDK {
namespace {

// timeGap is in seconds and is added to uptime: uptime 1000 with gap 1699999000 reads 1700000000.
struct ClockState {
  TimeType type = TimeType::LOCAL;
  int64_t timeGap = 0;
  std::shared_ptr<IDeviceClock> device = std::make_shared<SystemDeviceClock>();
  std::shared_ptr<IHttpClient> http;
  int generation = 0;  // a heartbeat answer from before a Reset is ignored
  int refusedDays = 0;  // the out-of-range test day offset last logged
};

// One clock per run: it lives in the engine's game context.
ClockState& State() { return KivSDK::GameContext::Current().Get<ClockState>(); }

// Null without a game context; reads then give 0 and writes are dropped.
engine::Prefs* Prefs() {
  KivSDK::GameContext* context = KivSDK::GameContext::TryCurrent();
  return context ? &context->Prefs() : nullptr;
}

int PrefsInt(std::string_view key) {
  engine::Prefs* prefs = Prefs();
  return prefs ? prefs->GetInt(key, 0) : 0;
}

void SetPrefsInt(std::string_view key, int64_t value) {
  // Stored as 32 bits: offsets are Unix times minus uptimes, which fit until 2038.
  if (engine::Prefs* prefs = Prefs()) prefs->SetInt(key, static_cast<int32_t>(value));
}

int64_t WholeSeconds(std::chrono::system_clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

}  // namespace

// The order matters: ReadTimeGap gives a usable clock while the heartbeat is pending or if it
// fails, and it marks the clock LOCAL, which would undo a server answer if run afterwards.
void TimeUtils::Init() {
  ReadTimeGap();
  SyncWithServer();
}

int64_t TimeUtils::UptimeSeconds() { return State().device->GetSystemUpTime() / 1000; }

// Without a context the run counts as production, which keeps the test offsets off.
bool TimeUtils::IsProduction() {
  GameContext* context = GameContext::TryCurrent();
  return !context || context->Project().IsProduction();
}

int TimeUtils::TestOffsetDays() {
  const int days = PrefsInt(KEY_TIME_OFFSET_DAY);
  // 24855 days are 2147472000 seconds, just under the 32-bit limit of 2147483647; one more day
  // would pass it.
  if (days >= -kMaxTestOffsetDays && days <= kMaxTestOffsetDays) return days;
  ClockState& s = State();
  // The clock is read often, so the same refused value is warned about once, not on each reading.
  if (s.refusedDays != days)
    engine::Log::Warning("[TimeUtils] test day offset " + std::to_string(days) + " is beyond +-" +
                         std::to_string(kMaxTestOffsetDays) + " days; not applied");
  s.refusedDays = days;
  return 0;
}

int64_t TimeUtils::TestOffsetSeconds() {
  if (IsProduction()) return 0;
  // Widened to 64 bits before multiplying, since days and seconds together can pass 32 bits. Days
  // 2 and seconds -30 give 172770.
  return static_cast<int64_t>(TestOffsetDays()) * 86400 + PrefsInt(KEY_TIME_OFFSET_SEC);
}

int64_t TimeUtils::ServerTimestamp() { return UptimeSeconds() + State().timeGap + TestOffsetSeconds(); }

int64_t TimeUtils::LocalTimestamp() {
  auto now = State().device->UtcNow();
  if (!IsProduction()) {
    now += std::chrono::days(TestOffsetDays());
    now += std::chrono::seconds(PrefsInt(KEY_TIME_OFFSET_SEC));
  }
  return WholeSeconds(now);
}

TimeType TimeUtils::Type() { return State().type; }

void TimeUtils::ReadTimeGap() {
  ClockState& s = State();
  const auto u = static_cast<int32_t>(UptimeSeconds());
  const int savedUptime = PrefsInt(Key_SystemUpTime);
  const int savedGap = PrefsInt(Key_TimeGap);
  s.type = TimeType::LOCAL;
  // A saved uptime below the current one means the device has not rebooted since it was saved.
  if (savedUptime >= 1 && savedGap != 0 && savedUptime < u) {
    s.timeGap = savedGap;
    // Moves the mark up to this start, so a later reboot shows sooner: with 800 saved instead of
    // 500, a start at uptime 600 is recognised as rebooted.
    SetPrefsInt(Key_SystemUpTime, u);
    return;
  }
  s.timeGap = WholeSeconds(s.device->UtcNow()) - u;
  SetPrefsInt(Key_SystemUpTime, u);
  SetPrefsInt(Key_TimeGap, s.timeGap);
}

void TimeUtils::SyncWithServer() {
  ClockState& s = State();
  engine::Engine* e = engine::Engine::TryCurrent();
  std::string server = e ? e->GetSettings().GetString(kAccountServerSetting, "") : "";
  if (server.empty()) {
    engine::Log::Warning("[TimeUtils] no account server address (setting \"" + std::string(kAccountServerSetting) +
                         "\"): heartbeat off, the clock keeps the device's offset");
    return;
  }
  if (!s.http) {
    engine::Log::Warning("[TimeUtils] no HTTP client: heartbeat off, the clock keeps the device's offset");
    return;
  }
  engine::Json body = {{"project_id", GameContext::Current().Project().ProjectId}};
  // Captured by value, so an answer arriving after Reset finds a different number and is dropped.
  int generation = s.generation;
  s.http->MakeHTTPRequest(
      server + "/v2/misc/heartbeat", JsonText::Print(body),
      [generation](bool ok, const std::string& text) {
        if (generation == State().generation) OnHeartbeat(ok, text);
      },
      kHeartbeatTimeout);
}

void TimeUtils::OnHeartbeat(bool ok, const std::string& text) {
  // A failed request, a reply that is no JSON object or one without a 32-bit "server_time" changes
  // nothing: the clock keeps its start offset for this run.
  if (!ok) return;
  auto reply = JsonText::Parse(text);
  if (!reply || !reply->is_object()) return;
  auto it = reply->find("server_time");
  if (it == reply->end() || !it->is_number_integer()) return;
  // Unsigned values are tested in their own type, because one above the signed 64-bit range would
  // change value when read as int64_t. 2147483647 passes and 2147483648 is refused.
  if (it->is_number_unsigned() ? it->get<uint64_t>() > INT32_MAX : !std::in_range<int32_t>(it->get<int64_t>()))
    return;
  SyncTime(it->get<int64_t>());
}

void TimeUtils::SyncTime(int64_t serverSeconds) {
  ClockState& s = State();
  // Read once, so the new gap and the uptime saved with it describe the same moment.
  int64_t uptimeMs = s.device->GetSystemUpTime();
  engine::Log::Info("VPlatformUtils.Instance.GetSystemUpTime ()" + std::to_string(uptimeMs));
  int64_t u = uptimeMs / 1000;
  s.timeGap = serverSeconds - u;
  s.type = TimeType::SERVER;
  SaveTimeGap(u);
}

void TimeUtils::SaveTimeGap(int64_t uptimeSeconds) {
  SetPrefsInt(Key_TimeGap, State().timeGap);
  SetPrefsInt(Key_SystemUpTime, uptimeSeconds);
}

std::chrono::sys_seconds TimeUtils::ToDateTime(int64_t seconds) { return epochStart + std::chrono::seconds(seconds); }

std::chrono::local_seconds TimeUtils::ToLocalDateTime(int64_t seconds) {
  seconds = std::clamp(seconds, kMinTimestamp, kMaxTimestamp);
  time_t t = static_cast<time_t>(seconds);
  tm local{};
  localtime_r(&t, &local);
  // The zone offset is the one in force at that instant, daylight saving included: in a zone two
  // hours ahead of UTC, timestamp 0 gives 02:00:00.
  return LocalStart + std::chrono::seconds(seconds + local.tm_gmtoff);
}

// The day is cut after conversion to local time: two hours ahead of UTC, 79200 (22:00 UTC) already
// belongs to January 2.
std::chrono::local_seconds TimeUtils::GetStartOfTheDay(int64_t seconds) {
  return std::chrono::floor<std::chrono::days>(ToLocalDateTime(seconds));
}

// Null brings back the system clock. The offset isn't recomputed here, so a clock meant to shape
// it must be set before Init.
void TimeUtils::SetDeviceClock(std::shared_ptr<IDeviceClock> clock) {
  State().device = clock ? std::move(clock) : std::make_shared<SystemDeviceClock>();
}

void TimeUtils::SetHttpClient(std::shared_ptr<IHttpClient> client) { State().http = std::move(client); }

// The device clock, HTTP client and saved preferences stay, so a following Init can pick up the
// saved offset.
void TimeUtils::Reset() {
  ClockState& s = State();
  s.type = TimeType::LOCAL;
  s.timeGap = 0;
  ++s.generation;
}

}  // namespace KivSDK
