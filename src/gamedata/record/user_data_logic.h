// VUserDataLogic: stands between the player record and the rest of the game. It turns the record's
// notifications into UserDataEvents, tracks item gains and costs, and runs the two save loops:
// the local file every second of real time while the record is dirty, and the account server every
// five seconds while it is dirty and the player is signed in.
// No change is ever dropped on the way to the file: a failed write stays dirty and is tried again
// each second, and pause and quit write at once (the phone kills paused apps). At most one upload is
// in flight; a change made meanwhile goes with the next tick after the reply.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/routine/routine.h"
#include "foundation/core/game_event.h"
#include "foundation/core/logic_base.h"
#include "gamedata/record/account_network.h"
#include "gamedata/record/item_change_tracking.h"
#include "gamedata/record/user_data.h"
#include "gamedata/tables/global_values.h"

// What the logic works with; the runtime fills it before it creates the logic.
struct UserDataLogicContext {
  UserData* record = nullptr;
  KivSDK::ISaveNetwork* network = nullptr;               // KivSDK::Network's save call
  std::function<LoginState()> loginState;                 // none: VGlobalValues::LoginState
  std::function<void(const TrackingEvent&)> track;        // VTrackingManager::LogEvent(name, parameters, 0, false)
  std::function<void(std::string_view key, const std::string& value)> debugInfo;  // VDEBUG.INFO, printed
};

class VUserDataLogic : public VLogicBase {
 public:
  static constexpr double LOCAL_SAVE_INTERVAL = 1.0;
  static constexpr double SERVER_SAVE_INTERVAL = 5.0;
  static constexpr std::string_view PREF_SOCIAL_NAME = "v.fb.name";

  // The context a newly created logic takes.
  static UserDataLogicContext& Context();

  // Both flags; the argument has no effect.
  void SetDirty(bool needSaveImmediately);
  bool IsDirtyLocal() const { return dirtyLocal; }
  bool IsDirtyServer() const { return dirtyServer; }
  bool IsUploadInFlight() const { return uploadInFlight; }
  // Local saves numbered as they are handed to the writer, and the newest one known to be on disk.
  uint64_t LocalSavesHandedOver() const { return localSaveGeneration; }
  uint64_t LocalSavesWritten() const { return localSaveWritten; }

  // Social profile
  // The signed-in social account's profile (the online layer's social info property): its name is kept
  // under the preference "v.fb.name", and its non-empty values go into the record.
  void ApplySocialInfo(std::string_view id, std::string_view name, std::string_view picture);

  // Lifecycle
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroyed() override;

 protected:
  void registerEvents() override;

 private:
  // Handlers of the record
  void OnRecordLoaded();
  void OnRecordItemChanged(ItemType type, int64_t before, int64_t after, std::string_view reason);
  void OnRecordDirty();

  // Save loops
  engine::Routine LocalSaveLoop();
  engine::Routine ServerSaveLoop();
  void SaveLocal();
  void OnLocalSaved(uint64_t generation, bool written);
  void SaveServer();
  void OnServerReply(KivSDK::AccountErrorCode code);
  void PostSaveLine(std::string_view what) const;
  void Send(const std::shared_ptr<VGameEvent>& event);

  UserDataLogicContext context;
  bool dirtyLocal = true;
  bool dirtyServer = true;
  bool counterRaisedForPending = false;  // a failed local save retries without raising it again
  bool uploadInFlight = false;
  uint64_t localSaveGeneration = 0;  // of the newest local save handed to the writer
  uint64_t localSaveWritten = 0;
};
