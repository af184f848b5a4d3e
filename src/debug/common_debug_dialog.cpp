/*
 * Collects named text lines about the running game and carries out debug controls and typed
 * commands. Bus events and direct calls change lines_ and mark the text dirty, and Update renders
 * it. Logged exceptions, which may come from other threads, wait in the shared queue until Update
 * takes them. Press checks a control and runs RunControl under Guarded, while OnAdminCmd gives the
 * command parser setters for the player's record. DumpTime sends its values over the bus, so they
 * come back through the DebugSetValue listener like those of other senders.
 */
#include "debug/common_debug_dialog.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <mutex>
#include <sstream>

#include "debug/admin_command.h"
#include "device/platform_utils.h"
#include "device/system_opener.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/io/prefs.h"
#include "engine/ui/screen.h"
#include "foundation/clock/time_utils.h"
#include "foundation/context/game_context.h"
#include "foundation/core/event_listener.h"
#include "foundation/core/event_manager.h"
#include "foundation/core/main_thread_runner.h"
#include "foundation/ports/debug_events.h"
#include "foundation/ports/vdebug.h"
#include "gamedata/record/user_data.h"
#include "gamedata/record/user_data_logic.h"
#include "gamedata/service_events.h"
#include "gamedata/tables/global_values.h"
#include "gamedata/tables/prefs_define.h"
#include "gamedata/tables/project_config.h"
#include "gamedata/tables/table_util.h"
#include "platform/firebase_events.h"
#include "puzzle/model/game_play_data.h"
#include "ui/stack/ui_manager.h"

// Log lines written on other threads wait here for the main thread; the sink holds this, not the panel,
// so a line written while the panel goes reaches nothing.
struct VCommonDebugDialog::Shared {
  std::mutex mutex;
  std::vector<std::pair<int, std::string>> pending;
};

namespace {

UserData* Record() { return VUserDataLogic::Context().record; }

// ToLocalDateTime has already applied the time zone; gmtime_r only splits the value into date and
// time, where localtime_r would shift it a second time.
std::string LocalDateTime(int64_t seconds) {
  const auto local = KivSDK::TimeUtils::ToLocalDateTime(seconds);
  const std::time_t t = static_cast<std::time_t>(local.time_since_epoch().count());
  std::tm parts{};
  gmtime_r(&t, &parts);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &parts);
  return buf;
}

// The process's reserved memory: its virtual size.
long long ReservedBytes() {
  // The first number in statm is the total size in pages; if the file cannot be read, the result
  // is 0.
  std::ifstream statm("/proc/self/statm");
  long long pages = 0;
  statm >> pages;
  return pages * 4096;
}

void Send(const std::shared_ptr<VGameEvent>& e) { VEventManager::Instance()->Send(e); }

// Set to 10000 by control 22 and to 0 by control 23; coins are not in it and have controls 25 to
// 27.
constexpr ItemType kItemSet[] = {ItemType::POINT_HINT, ItemType::MULTI_HINT, ItemType::PRE_BONUS,
                                 ItemType::SHUFFLE,    ItemType::DECOR,      ItemType::BLASTING};

}  // namespace

// Whole megabytes, rounded down, with fixed decimals: 5767168 bytes, which is 5.5 MB, reads
// "5.000MB".
std::string FormatReservedMegabytes(long long bytes) {
  return std::to_string(bytes / 1048576) + ".000MB";
}

// Fills the fixed lines, renders them once, then subscribes. The listeners capture this, so the
// destructor has to retire them; the log sink does not, as it may be called on another thread.
VCommonDebugDialog::VCommonDebugDialog() : shared_(std::make_shared<Shared>()) {
  panelShown_ = false;
  const auto& project = KivSDK::GameContext::Current().Project();
  lines_.Set("_project", "production " + std::string(ProjectConfig::APP_VERSION) + " " + project.AccountServer);
  {
    const engine::Screen& screen = engine::Screen::Get();
    const engine::Rect safe = screen.SafeArea();
    char buf[128];
    std::snprintf(buf, sizeof buf, "(x:%.2f, y:%.2f, width:%.2f, height:%.2f)/%d,%d", safe.x, safe.y, safe.width,
                  safe.height, screen.Width(), screen.Height());
    lines_.Set("safeArea", buf);
  }
  UpdateDict();
  VEventManager& bus = *VEventManager::Instance();
  // The handlers run under Guarded, so a fault in the panel does not reach the sender of the
  // event.
  listeners_.push_back(bus.Listen<GameEvents::DebugSetValue>([this](GameEvents::DebugSetValue& e) {
    Guarded("DebugSetValue", [&] { SetLine(e.key, e.value, e.print); });
  }));
  listeners_.push_back(bus.Listen<GameEvents::DebugClearValue>([this](GameEvents::DebugClearValue& e) {
    Guarded("DebugClearValue", [&] {
      lines_.RemoveContaining(e.key);
      dirty_ = true;
    });
  }));
  listeners_.push_back(bus.Listen<GameEvents::DebugException>([this](GameEvents::DebugException& e) {
    Guarded("DebugException", [&] { PrintException(e.value); });
  }));
  listeners_.push_back(bus.Listen<GameEvents::ReceiveFCMToken>([this](GameEvents::ReceiveFCMToken& e) {
    Guarded("ReceiveFCMToken", [&] { lines_.Set("fcmToken", e.token); });  // shows at the next render
  }));
  std::weak_ptr<Shared> weak = shared_;
  sinkId_ = engine::Log::AddSink([weak](engine::LogLevel level, std::string_view text) {
    // Guarded logs its faults at Error level, which is dropped here, so a fault met while showing
    // an exception does not feed itself.
    if (level != engine::LogLevel::Exception) return;
    if (auto shared = weak.lock()) {
      std::lock_guard lock(shared->mutex);
      shared->pending.emplace_back(static_cast<int>(level), std::string(text));
    }
  });
}

VCommonDebugDialog::~VCommonDebugDialog() {
  engine::Log::RemoveSink(sinkId_);
  // Marked, not removed through the bus: the panel may go while the game context (and its bus) is going.
  for (auto& l : listeners_) l->MarkDeleted();
}

// Runs one piece of panel work and turns whatever it throws, even something that is no
// std::exception, into a log line with the name given, so the caller goes on.
template <class F>
void VCommonDebugDialog::Guarded(const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("[debug] panel fault in ") + what + ": " + e.what());
  } catch (...) {
    engine::Log::Error(std::string("[debug] panel fault in ") + what);
  }
}

void VCommonDebugDialog::SetLine(const std::string& key, const std::string& value, bool print) {
  if (print) engine::Log::Info("DEBUG INFO: " + key + " " + value);
  lines_.Set(key, value);
  dirty_ = true;
}

void VCommonDebugDialog::UpdateDict() {
  lines_.Render(text_);
  dirty_ = false;
}

// Also sets panelShown_, so the time and memory lines start to refresh along with the error. All
// exceptions use the one key "error".
void VCommonDebugDialog::PrintException(const std::string& text) {
  lines_.Set("error", text);
  dirty_ = true;
  panelShown_ = true;
}

void VCommonDebugDialog::HandleLog(int, const std::string& text) { PrintException(text); }

void VCommonDebugDialog::Update(float deltaTime) {
  Guarded("Update", [&] {
    // Swapped out under the lock and handled after it is released: if HandleLog logged an
    // exception itself, the sink would lock the same mutex on this thread, which a std::mutex does
    // not allow.
    std::vector<std::pair<int, std::string>> pending;
    {
      std::lock_guard lock(shared_->mutex);
      pending.swap(shared_->pending);
    }
    for (auto& [level, text] : pending) HandleLog(level, text);
    timer_ += deltaTime;
    if (timer_ > 1) {
      timer_ = 0;
      DumpTime();
    }
    if (dirty_) UpdateDict();
  });
}

// Does nothing while panelShown_ is false. The lines are sent with print false, or each dump would
// add to the log as well.
void VCommonDebugDialog::DumpTime() {
  if (!panelShown_) return;
  using KivSDK::TimeUtils;
  const char* type = TimeUtils::Type() == KivSDK::TimeType::SERVER ? "SERVER" : "LOCAL";
  Send(GameEvents::DebugSetValue::Create("time", std::string(type) + " " +
                                                     LocalDateTime(TimeUtils::ServerTimestamp()) + " " +
                                                     LocalDateTime(TimeUtils::LocalTimestamp()) + " ",
                                         false));
  Send(GameEvents::DebugSetValue::Create("memory", FormatReservedMegabytes(ReservedBytes()), false));
  // Taken from the screen's shape and not from a sensor: width above height means landscape, equal
  // sides count as portrait, and both lines get the same word.
  std::string orientation = "Portrait";
  if (engine::Screen::Get().Width() > engine::Screen::Get().Height()) orientation = "LandscapeLeft";
  Send(GameEvents::DebugSetValue::Create("deviceOrientation:", orientation, false));
  Send(GameEvents::DebugSetValue::Create("screenOrientation:", orientation, false));
}

// Flips panelShown_ on each call, but returns before that without a record. DumpTime then fills
// the lines if the panel was just shown and returns at once if it was just hidden.
void VCommonDebugDialog::OnShow() {
  UserData* record = Record();
  if (!record) return;
  VDEBUG::INFO("userId", record->SocialId() + " " + VPlatformUtils::Instance().GetUUID(), false);
  VDEBUG::INFO("play_type", "state:" + VGlobalValues::Current().GameState + " InAutoAudit:False", true);
  VDEBUG::INFO("table ", "group:0 version:" + VGlobalValues::Current().TableVersion, true);
  panelShown_ = !panelShown_;
  DumpTime();
}

// An unset pref gives 0, so the time line then shows the start of the Unix epoch in local time; a
// missing record reads as "False".
void VCommonDebugDialog::UpdateAd() {
  UserData* record = Record();
  const int lastShow = engine::Engine::Current().GetPrefs().GetInt("ad.last.show", 0);
  lines_.Set("adinfo", std::string("noad status:") + (record && record->IsNoAd() ? "True" : "False") + "\n" +
                           "last ad showtime:" + LocalDateTime(lastShow) + "\n" + kNotInThisBuild + "\n");
  dirty_ = true;
}

// Takes a change, not a target: 0 opens the current level again, and at level 37 control 7 passes
// 1 - 37 = -36 to land on level 1.
void VCommonDebugDialog::GMChangeLevel(int change) {
  UserData* record = Record();
  if (!record) return;
  const int level = record->Level() + change;
  record->GMSetLevel(level);
  // The level flow never gets a level below the first.
  Send(GameEvents::SwitchToPuzzleGame::Create(std::max(level, 1), "Debug"));
}

// The setters hold the record pointer, which may be null, and then do nothing. A command that
// throws still counts as run, so the "cmd" line is sent for it too; blank text leaves that line
// alone.
void VCommonDebugDialog::OnAdminCmd(const std::string& text) {
  UserData* record = Record();
  AdminTargets targets;
  targets.updateAd = [this] { UpdateAd(); };
  targets.setItemCount = [record](ItemType type, int n) {
    // A negative count becomes 0, so "set coin -5" leaves no coins.
    if (record) record->SetItemCount(type, std::max(n, 0), "tools");
  };
  targets.setLevel = [record](int n) {
    if (record) record->GMSetLevel(n);
  };
  targets.hasWeekendActivity = [] { return false; };  // the weekend activities are not in this build
  // Not reached from the parser, as "week" throws while hasWeekendActivity returns false.
  targets.setWeekScore = [](int) {};
  targets.error = [](const std::string& t) { VDEBUG::ERROR(t); };
  bool ran = false;
  try {
    ran = RunAdminCommand(text, targets);
  } catch (const AdminCommandError& e) {
    ran = true;
    engine::Log::Exception(e.what(), "VCommonDebugDialog::OnAdminCmd");
  }
  if (ran) VDEBUG::INFO("cmd", "", true);
}

// Control 17 is the one whose state is read here; ControlLabel appends it as True or False.
bool VCommonDebugDialog::Flag(int number) const {
  switch (number) {
    case 17: return GamePlayData::AlwaysNewLevel();
    default: return false;
  }
}

std::string VCommonDebugDialog::ControlLabel(const DebugControl& c) const {
  if (!IsDebugControlWired(c)) return std::string(c.label) + " " + kNotInThisBuild;
  if (c.flag) return std::string(c.label) + (Flag(c.number) ? "True" : "False");
  return c.label;
}

// Unknown numbers are ignored and unwired ones only logged. The others run under Guarded, which
// catches what needRecord throws.
void VCommonDebugDialog::Press(int number) {
  const DebugControl* c = FindDebugControl(number);
  if (!c) return;
  if (!IsDebugControlWired(*c)) {
    engine::Log::Info("[debug] " + std::string(c->label) + " " + kNotInThisBuild);
    return;
  }
  Guarded(c->gloss, [&] { RunControl(number); });
}

// Expects Press to have checked the number. The record may be null; only the cases that call
// needRecord throw then, so the time and log controls work before there is a player record.
void VCommonDebugDialog::RunControl(int number) {
  UserData* record = Record();
  engine::Prefs& prefs = engine::Engine::Current().GetPrefs();
  auto timeScaleLine = [] {
    std::ostringstream scale;
    scale << engine::Time::TimeScale();
    Send(GameEvents::DebugSetValue::Create("time scale", scale.str(), false));
  };
  // Adds to the stored offset, so presses add up: control 51 pressed twice makes 7200 seconds.
  // DumpTime refreshes the time line without waiting for the timer in Update.
  auto addOffset = [&](std::string_view key, int amount) {
    prefs.SetInt(key, prefs.GetInt(key, 0) + amount);
    DumpTime();
  };
  auto needRecord = [&] {
    if (!record) throw std::runtime_error("no player record yet");
    return record;
  };
  switch (number) {
    // Each press halves the current scale, 1 to 0.5 to 0.25; control 2 goes back to 1.
    case 1: engine::Time::SetTimeScale(engine::Time::TimeScale() / 2); timeScaleLine(); break;
    case 2: engine::Time::SetTimeScale(1); timeScaleLine(); break;
    case 3: lines_.Clear(); UpdateDict(); break;
    case 4: Send(GameEvents::DebugPassLevel::Create()); break;
    case 5: GMChangeLevel(0); break;  // the daily screen's half comes with the daily level
    case 6: Send(GameEvents::DebugTools::Create("get answer")); break;
    case 7: GMChangeLevel(1 - needRecord()->Level()); break;
    case 8: GMChangeLevel(1); break;
    case 9: GMChangeLevel(-1); break;
    case 10: GMChangeLevel(10); break;
    case 11: GMChangeLevel(-10); break;
    case 12: GMChangeLevel(100); break;
    // Passes the distance to the highest level id, so the sum in GMChangeLevel is that id whatever
    // the current level is.
    case 15: PrefsDefine::MasterOpenAnim.SetValue(0); GMChangeLevel(VTableUtil::MaxLevelID() - needRecord()->Level()); break;
    case 17: GamePlayData::SetAlwaysNewLevel(!GamePlayData::AlwaysNewLevel()); break;
    case 18: needRecord()->AddItem(ItemType::DECOR, 1, "tools"); break;
    case 19: needRecord()->AddItem(ItemType::DECOR, 1000, "tools"); break;
    case 20: needRecord()->AddItem(ItemType::PRE_BONUS, 1, "tools"); break;
    case 21: needRecord()->AddItem(ItemType::DECOR, 1, "tools"); Send(GameEvents::DebugTools::Create("DECOR")); break;
    case 22: for (ItemType t : kItemSet) needRecord()->SetItemCount(t, 10000, "tools"); break;
    case 23: for (ItemType t : kItemSet) needRecord()->SetItemCount(t, 0, "tools"); break;
    case 24: needRecord()->DumpItem(); break;
    case 25: needRecord()->AddItem(ItemType::COIN, 100000, "tools"); break;
    case 26: needRecord()->AddItem(ItemType::COIN, 100, "tools"); break;
    case 27: needRecord()->SetItemCount(ItemType::COIN, 0, "tools"); break;
    case 28: if (VUIManager* ui = VUIManager::Instance()) ui->Dump(); break;
    case 36: Send(GameEvents::DebugTools::Create("dailyreward")); break;
    case 49: addOffset(KivSDK::TimeUtils::KEY_TIME_OFFSET_DAY, 31); break;
    case 50: addOffset(KivSDK::TimeUtils::KEY_TIME_OFFSET_DAY, 1); break;
    case 51: addOffset(KivSDK::TimeUtils::KEY_TIME_OFFSET_SEC, 3600); break;
    case 52: addOffset(KivSDK::TimeUtils::KEY_TIME_OFFSET_SEC, 600); break;
    case 53: addOffset(KivSDK::TimeUtils::KEY_TIME_OFFSET_SEC, 60); break;
    case 54:
      prefs.SetInt(KivSDK::TimeUtils::KEY_TIME_OFFSET_DAY, 0);
      prefs.SetInt(KivSDK::TimeUtils::KEY_TIME_OFFSET_SEC, 0);
      break;
    case 61: engine::Log::Info("[debug] open url " + url_); device::OpenInBrowser(url_); break;
    case 69: engine::Log::SetOutputEnabled(!engine::Log::IsOutputEnabled()); break;
    case 79: prefs.SetInt("IS_SHUFFLE", 0); break;
    case 80: prefs.SetInt("LAST_POP_BEGINNER_PACKAGE_TIME", -1); break;
    // Switches between 1 and 0; a stored value other than 1 becomes 1.
    case 81: PrefsDefine::HandType.SetValue(PrefsDefine::HandType.Value() != 1 ? 1 : 0); break;
    default: engine::Log::Info("[debug] control " + std::to_string(number) + " is not wired yet"); break;
  }
}
