/*
 * Carries changes of the player record to the local file and the account server by way of two
 * dirty flags. The record's load, item and dirty notifications raise both flags; two endless
 * routines look at them, each clearing its own once a save is handed over, and a failure reported
 * later can raise it again. Results arrive asynchronously, so saves and uploads are numbered to
 * tell the newest from an older one. The context is copied when events are registered, so it must
 * be filled before that.
 */
#include "gamedata/record/user_data_logic.h"

#include <algorithm>
#include <ctime>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/io/prefs.h"
#include "foundation/context/game_context.h"
#include "foundation/clock/time_utils.h"
#include "foundation/core/game_event_component.h"
#include "foundation/ports/game_ports.h"
#include "gamedata/record/item_change_tracking.h"
#include "gamedata/record/record_save_events.h"
#include "gamedata/record/user_data_events.h"

namespace {

std::string LocalDateTimeText(int64_t timestamp) {
  std::time_t t = static_cast<std::time_t>(timestamp);
  std::tm local{};
  // localtime_r fills the caller's own tm rather than a shared static one. The pattern below gives
  // 19 characters for a four-digit year, well within the 32.
  localtime_r(&t, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

}  // namespace

UserDataLogicContext& VUserDataLogic::Context() { return KivSDK::GameContext::Current().Get<UserDataLogicContext>(); }

void VUserDataLogic::SetDirty(bool) {
  dirtyLocal = true;
  dirtyServer = true;
}

// --- handlers ----------------------------------------------------------------------------------

void VUserDataLogic::registerEvents() {
  context = Context();
  // These listeners come before the record check, so flights still work without a record;
  // AddItemWithFlyAnim and SaveLocal test for it themselves.
  GetEventComp()->Listen<GameEvents::IconFlyAnim>([this](GameEvents::IconFlyAnim& e) { AddItemWithFlyAnim(e.param); });
  GetEventComp()->Listen<GameEvents::FlyObjects>([this](GameEvents::FlyObjects& e) { Fly(e.param); });
  GetEventComp()->Listen<UserDataEvents::SaveRecordNow>([this](UserDataEvents::SaveRecordNow&) { SaveLocal(); });
  UserData* record = context.record;
  if (!record) {
    engine::Log::Error("[VUserDataLogic] no player record to save");
    return;
  }
  // Passing this as the owner lets OnDestroyed remove the subscriptions; the lambdas hold a bare
  // pointer and must not be called once the logic is gone.
  record->OnDataLoaded.Subscribe([this] { OnRecordLoaded(); }, this);
  record->OnItemChanged.Subscribe(
      [this](ItemType type, int64_t before, int64_t after, std::string_view reason) {
        OnRecordItemChanged(type, before, after, reason);
      },
      this);
  record->OnDataDirty.Subscribe([this] { OnRecordDirty(); }, this);
  record->OnLevelChanged.Subscribe([this](int) { Send(UserDataEvents::LevelChanged::Create()); }, this);
  record->OnPackActived.Subscribe([this](int id) { Send(UserDataEvents::IapPackActived::Create(id)); }, this);
  // Both flags start true, so the first pass of each loop tries a save before its first wait.
  StartRoutine(LocalSaveLoop().Named("UserData local save"));
  StartRoutine(ServerSaveLoop().Named("UserData server save"));
}

void VUserDataLogic::OnDestroyed() {
  VLogicBase::OnDestroyed();
  if (UserData* record = context.record) {
    record->OnDataLoaded.Unsubscribe(this, 0);
    record->OnItemChanged.Unsubscribe(this, 0);
    record->OnDataDirty.Unsubscribe(this, 0);
    record->OnLevelChanged.Unsubscribe(this, 0);
    record->OnPackActived.Unsubscribe(this, 0);
  }
}

void VUserDataLogic::OnRecordLoaded() {
  Send(UserDataEvents::UserDataLoaded::Create());
  SetDirty(false);
}

void VUserDataLogic::OnRecordItemChanged(ItemType type, int64_t before, int64_t after, std::string_view reason) {
  context.record->GetVersionMap().IncreaseVersion();
  Send(UserDataEvents::ItemChanged::Create(type, before, after));
  SetDirty(false);
  if (auto event = ItemChangeTracking(type, before, after, reason)) Ports::Tracking().LogEvent(*event);
}

void VUserDataLogic::OnRecordDirty() {
  // The flags go up first, so a listener that answers UserDataChanged with SaveRecordNow finds
  // dirtyLocal raised; otherwise SaveLocal could return without writing.
  SetDirty(false);
  Send(UserDataEvents::UserDataChanged::Create());
}

void VUserDataLogic::ApplySocialInfo(std::string_view id, std::string_view name, std::string_view picture) {
  // The name is kept as a preference even when there is no record.
  engine::Engine::Current().GetPrefs().SetString(PREF_SOCIAL_NAME, name);
  if (!context.record) return;
  context.record->SetSocialId(id);
  context.record->SetSocialName(name);
  context.record->SetSocialPic(picture);
}

void VUserDataLogic::Send(const std::shared_ptr<VGameEvent>& event) { GetEventComp()->Send(event); }

// --- local save --------------------------------------------------------------------------------

engine::Routine VUserDataLogic::LocalSaveLoop() {
  while (true) {
    SaveLocal();
    co_await engine::WaitRealSeconds{LOCAL_SAVE_INTERVAL};
  }
}

void VUserDataLogic::SaveLocal() {
  if (!dirtyLocal || !context.record) return;
  // One version step covers a change and its retries: if the write fails three times and then
  // succeeds, the version has gone up once here, not four times.
  if (!counterRaisedForPending) context.record->GetVersionMap().IncreaseVersion();
  counterRaisedForPending = true;
  // A record that could not be serialised stays dirty: the next second tries again. Changes made while
  // the writer works set the flag again and go out in the next save.
  const uint64_t generation = ++localSaveGeneration;
  engine::Ref<VUserDataLogic> self(this);
  if (!context.record->SaveToFileAsync(nullptr, [self, generation](bool written) {
        if (self) self->OnLocalSaved(generation, written);
      }))
    return;
  dirtyLocal = false;
}

void VUserDataLogic::OnLocalSaved(uint64_t generation, bool written) {
  // A failed write is retried by the loop; only the newest save's success ends the pending counter.
  if (!written) {
    dirtyLocal = true;
    return;
  }
  // With saves 7 and 8 handed over, success of 7 sets localSaveWritten to 7 but keeps
  // counterRaisedForPending, as 8 is still open; success of 8 clears it. The max keeps the number
  // from falling if 7 reports last.
  localSaveWritten = std::max(localSaveWritten, generation);
  if (generation == localSaveGeneration) counterRaisedForPending = false;
}

void VUserDataLogic::OnApplicationPause(bool paused) {
  if (paused) SaveLocal();
}

void VUserDataLogic::OnApplicationQuit() { SaveLocal(); }

// --- server save -------------------------------------------------------------------------------

engine::Routine VUserDataLogic::ServerSaveLoop() {
  while (true) {
    SaveServer();
    co_await engine::WaitRealSeconds{SERVER_SAVE_INTERVAL};
  }
}

void VUserDataLogic::SaveServer() {
  // Checked only when the loop comes round, so an upload is given up at the first pass at or after
  // 60 s. Without this a lost reply would leave uploadInFlight set and block later uploads.
  if (uploadInFlight && engine::Time::RealtimeSinceStartup() - uploadSentAt >= UPLOAD_TIMEOUT) {
    engine::Log::Warning("[VUserDataLogic] no reply to the upload in " + std::to_string(int(UPLOAD_TIMEOUT)) +
                         " s: given up, the record goes again");
    uploadInFlight = false;
    dirtyServer = true;
  }
  // One upload at a time: an older upload answered after a newer one would read as a conflict.
  if (!dirtyServer || uploadInFlight || !context.record) return;
  LoginState state = context.loginState ? context.loginState() : VGlobalValues::Current().LoginState;
  UserData& record = *context.record;
  if (state == LoginState::LOGIN_SUCCESS && !record.UserId().empty()) {
    if (!context.network) return;
    std::optional<engine::Json> file = record.ToJSON();
    if (!file) return;  // nothing half-built goes out; stays dirty
    // The state is set before Save is called, so a reply given during the call finds its upload in
    // flight, and a change made from then on raises dirtyServer anew.
    uploadInFlight = true;
    dirtyServer = false;
    uploadSentAt = engine::Time::RealtimeSinceStartup();
    const int upload = ++uploadCount;
    engine::Ref<VUserDataLogic> self(this);
    context.network->Save(*file, [self, upload](KivSDK::AccountErrorCode code, const engine::Json*) {
      if (self) self->OnServerReply(upload, code);
    });
    // The local file then holds exactly what was sent; a failed write is left to the local loop.
    record.SaveToFileAsync(&*file, [self](bool written) {
      if (self && !written) self->dirtyLocal = true;
    });
  } else if (state == LoginState::LOGIN_SUCCESS) {
    PostSaveLine(" uid is null");
    // Lowered although nothing was sent, so the line is posted once per change and not at each
    // tick.
    dirtyServer = false;
  } else {
    PostSaveLine(" not login");
    dirtyServer = false;
  }
}

void VUserDataLogic::OnServerReply(int upload, KivSDK::AccountErrorCode code) {
  // Say upload 3 timed out and 4 is under way: a reply to 3 must not clear uploadInFlight, or
  // another upload could start beside 4.
  if (!uploadInFlight || upload != uploadCount) return;  // given up already: a late reply changes nothing
  uploadInFlight = false;
  // An upload that never reached the server, or whose answer could not be read, goes again at the
  // next tick: left for the next change, it could be lost to a device switch.
  if (code == KivSDK::AccountErrorCode::NetworkError || code == KivSDK::AccountErrorCode::ClientInternal)
    dirtyServer = true;
  // A conflict does not raise dirtyServer: the dialog is shown instead of a retry.
  if (code == KivSDK::AccountErrorCode::SaveVerionConflict) Send(GameEvents::ShowAccountConflictDialog::Create());
  std::string line = " ";
  line += KivSDK::AccountErrorCodeName(code);
  PostSaveLine(line);
}

void VUserDataLogic::PostSaveLine(std::string_view what) const {
  if (!context.debugInfo) return;
  int64_t now = context.record ? context.record->LocalTimestamp() : KivSDK::TimeUtils::LocalTimestamp();
  std::string line = LocalDateTimeText(now);
  line += what;
  context.debugInfo("save", line);
}
