// VUserDataLogic: stands between the player record and the rest of the game. It turns the record's
// notifications into UserDataEvents, tracks item gains and costs, and runs the two save loops:
// the local file every second of real time while the record is dirty, and the account server every
// five seconds while it is dirty and the player is signed in.
// No change is ever dropped on the way to the file: a failed write stays dirty and is tried again
// each second, and pause, quit and a SaveRecordNow request write at once (the phone kills paused apps). At most one upload is
// in flight; a change made meanwhile goes with the next tick after the reply. An upload with no reply
// after 60 s is given up (the record goes again) and its late reply changes nothing; one that failed on
// the way (NetworkError, ClientInternal) goes again at the next tick.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/routine/routine.h"
#include "foundation/core/game_event.h"
#include "foundation/core/logic_base.h"
#include "gamedata/record/account_network.h"
#include "gamedata/record/fly_events.h"
#include "gamedata/record/user_data.h"
#include "gamedata/tables/global_values.h"

// What the logic works with; the runtime fills it before it creates the logic.
struct UserDataLogicContext {
  UserData* record = nullptr;
  KivSDK::ISaveNetwork* network = nullptr;               // KivSDK::Network's save call
  std::function<LoginState()> loginState;                 // none: VGlobalValues::Current().LoginState
  std::function<void(std::string_view key, const std::string& value)> debugInfo;  // VDEBUG.INFO, printed
};

class VUserDataLogic : public VLogicBase {
 public:
  static constexpr double LOCAL_SAVE_INTERVAL = 1.0;
  static constexpr double SERVER_SAVE_INTERVAL = 5.0;
  static constexpr std::string_view PREF_SOCIAL_NAME = "v.fb.name";
  // The account server gives up on a request after this long; an upload with no reply by then is over.
  static constexpr double UPLOAD_TIMEOUT = 60.0;

  // The context a newly created logic takes (one per game context).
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

  // Reward flights (GameEvents.IconFlyAnim and GameEvents.FlyObjects)
  static constexpr float ICON_FLY_INTERVAL = 0.07f;
  // The screens' side of icon flights; without it no counter is ever found and flights end at once.
  void SetFlyServices(std::shared_ptr<IFlyServices> services) { flyServices = std::move(services); }
  void AddItemWithFlyAnim(const GameEvents::IconFlyAnim::Param& param);
  void Fly(const GameEvents::FlyObjects::Param& param);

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
  void OnServerReply(int upload, KivSDK::AccountErrorCode code);
  void PostSaveLine(std::string_view what) const;
  void Send(const std::shared_ptr<VGameEvent>& event);

  void LaunchFlyObject(const std::shared_ptr<const GameEvents::FlyObjects::Param>& param,
                       const std::vector<engine::Vector3>& path, bool first);

  UserDataLogicContext context;
  std::shared_ptr<IFlyServices> flyServices;
  bool dirtyLocal = true;
  bool dirtyServer = true;
  bool counterRaisedForPending = false;  // a failed local save retries without raising it again
  bool uploadInFlight = false;
  int uploadCount = 0;         // numbers the uploads, so a reply after the time-out is known as late
  double uploadSentAt = 0;     // real seconds since start-up
  uint64_t localSaveGeneration = 0;  // of the newest local save handed to the writer
  uint64_t localSaveWritten = 0;
};
