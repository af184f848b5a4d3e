/*
 * Brings the game from engine start to the first playable screen and owns the player record during
 * the run. LoadFirstScene registers the components, loads the UI root and adds the runtime to a
 * new object; OnCreated sets up the services, and OnStart waits for the splash before StartImpl
 * loads tables, texts and the record. InitTasks then runs the start-up tasks behind the loading
 * dialog, and OnLoadingFinished sends GameStart, for a new player after the opening video.
 * Callbacks that may outlive the runtime or the dialog hold an engine::Ref and test it before use.
 */
#include "runtime/game_runtime.h"

#include "device/platform_utils.h"
#include "online/account/login_logic.h"
#include "online/account/network.h"

#include "engine/assets/resources.h"
#include "engine/core/component_registry.h"
#include "daily/daily_dialogs.h"
#include "tutorial/main_intro_dialogs.h"
#include "engine/core/engine.h"
#include "engine/core/frame_pace.h"
#include "engine/core/log.h"
#include "foundation/clock/time_utils.h"
#include "foundation/core/game_event_component.h"
#include "foundation/core/game_start_event.h"
#include "foundation/core/init_task.h"
#include "foundation/core/main_thread_runner.h"
#include "foundation/core/reusable_object_manager.h"
#include "foundation/core/wait_anim_finish.h"
#include "foundation/core/routine_manager.h"
#include "foundation/ports/game_ports.h"
#include "levelmap/dialogs/main_level_map_registry.h"
#include "levelmap/dialogs/main_unlock_animation_dialog.h"
#include "levelmap/map/level_map_manager.h"
#include "levelmap/map_return_plan.h"
#include "levelmap/record_play_services.h"
#include "gamedata/record/item_type_names.h"
#include "gamedata/record/record_rules.h"
#include "gamedata/record/user_data.h"
#include "gamedata/record/user_data_logic.h"
#include "gamedata/remote/ab_test_helper.h"
#include "gamedata/remote/remote_config_manager.h"
#include "gamedata/assets/remote_asset_manager.h"
#include "gamedata/global_res.h"
#include "gamedata/tables/global_values.h"
#include "gamedata/tables/project_config.h"
#include "gamedata/tables/table_manager.h"
#include "gamedata/tables/table_util.h"
#include "gamedata/texts/localization_manager.h"
#include "online/http_client.h"
#include "platform/tracking/tracking_manager.h"
#include "platform/notification/notification_dialogs.h"
#include "platform/share/share_dialogs.h"
#include "puzzle_dialogs/round_dialogs.h"
#include "puzzle/model/bundle_level_texts.h"
#include "puzzle/model/puzzle_manager.h"
#include "puzzle/model/table_puzzle_config.h"
#include "puzzle/screen/puzzle_screens.h"
#include "spelling/screen/spelling_screen_registry.h"
#include "ui/common/loading_dialog.h"
#include "ui/common/splash_dialog.h"
#include "ui/dialogs/ui_components.h"
#include "ui/stack/ui_manager.h"

// The registrations come before anything is instantiated, because scene files find their
// components by registered name. InitUiFramework must precede InitRoundDialogs. A missing UI root
// ends the start with null, while a missing pool configuration is only logged.
VGameRuntime* VGameRuntime::LoadFirstScene() {
  ui::InitUiFramework();
  InitRoundDialogs();
  daily::InitDailyDialogs();
  platform::InitNotificationDialogs();
  platform::InitShareDialogs();
  InitIntroDialogs();
  InitLevelMapDialogs();
  RegisterUnlockAnimationComponents();
  puzzle::InitPuzzleScreens();
  spelling::RegisterSpellingScreen();
  if (!VUIManager::LoadRoot()) {
    engine::Log::Error("[GameRuntime]no UI root: the game cannot start");
    return nullptr;
  }
  // Registered after the UI root but before kReusableObjects is instantiated, which is the step
  // that needs it.
  engine::ComponentRegistry::Register<ReusableObjectManager>("ReusableObjectManager");
  RegisterGlobalResComponent();
  ReusableObjectManager::SetItemTypeNames(&ItemTypeName);
  if (!engine::Engine::Current().GetResources().Instantiate(kReusableObjects))
    engine::Log::Error("[GameRuntime]no pool configuration: pools are made on first use");
  return engine::GameObject::Create("GameRuntime")->AddComponent<VGameRuntime>();
}

VGameRuntime::VGameRuntime() = default;
VGameRuntime::~VGameRuntime() = default;

PlayServices* VGameRuntime::Play() const { return play ? &play->Services() : nullptr; }

KivSDK::ProjectInfo VGameRuntime::GetProjectInfo() const { return ProjectConfig::GetProjectInfo(); }

KivSDK::AccountSaveFile* VGameRuntime::GetUserData() { return userData.get(); }

bool VGameRuntime::IsLoggedIn() const { return VGlobalValues::Current().LoginState == LoginState::LOGIN_SUCCESS; }

void VGameRuntime::OnCreated() {
  gameObject().SetName("GameRuntime");
  RegisterAsCurrent();
  KivSDK::TimeUtils::SetHttpClient(std::make_shared<KivSDK::HttpClientSeam>());
  KivSDK::Core::Init(this);
  engine::Log::SetStackTraceEnabled(engine::LogLevel::Info, false);
  engine::Log::SetStackTraceEnabled(engine::LogLevel::Warning, false);
  Ports::Platform().InitPush();
  VABTestHelper::Init();
  // The tracking facade takes the port's default; a tracker put in first (a test's) stays.
  if (typeid(Ports::Tracking()) == typeid(ITracking)) {
    // typeid gives the dynamic type, so the test above holds only while the plain ITracking
    // default is plugged in; any derived tracker skips this block. Init runs before the tracker is
    // handed over to the ports.
    auto tracking = std::make_unique<VTrackingManager>();
    tracking->Init();
    Ports::All().Plug(std::move(tracking));
  }
  VRemoteConfigManager::Init();
  if (RemoteAssetManager* assets = RemoteAssetManager::Instance()) assets->Init();
  Ports::Platform().StopNotificationTopping();
  engine::FramePace& pace = engine::FramePace::Get();
  pace.SetMultiTouchEnabled(false);
  pace.SetTargetFrameRate(kTargetFrameRate);
  Ports::Platform().NeverSleep();
  VMainThreadRunner::Init();
  VMainThreadRunner::Instance();
  // The map return's chest box stays open until the player taps it.
  InitTask::AddPlayerWaitTag(MapReturnStep{.kind = MapReturnStep::Kind::OpenRewardBox}.Name());
  // Stays set until DestroyLoadingDialog, so the splash, the start-up tasks and the opening video
  // all count as loading.
  isLoading = true;
}

void VGameRuntime::OnStart() {
#ifdef QUILL_RELEASE_BUILD
  engine::Log::SetOutputEnabled(false);
#endif
  VMainSplashDialog* splash = VMainSplashDialog::Load();
  if (!splash) {
    engine::Log::Error("[GameRuntime]no splash: loading starts at once");
    StartImpl(nullptr);
    return;
  }
  engine::Ref<VGameRuntime> self(this);
  // The splash object is handed on to StartImpl, which destroys it once the loading dialog has
  // been pushed.
  splash->onFinish = [self](engine::GameObject* splashObject) {
    if (VGameRuntime* runtime = self.Get()) runtime->StartImpl(splashObject);
  };
}

void VGameRuntime::OnApplicationPause(bool paused) {
  // Acts on the return to the foreground only; going into the background needs nothing here.
  if (!paused) Ports::Platform().StopNotificationTopping();
}

// The order matters: the record's rules come from the tables, so these load before InitUserData,
// and InitTasks copies the loadingDialog reference, so the dialog must be pushed before it. The
// splash goes only after that push and is null when none could be loaded.
void VGameRuntime::StartImpl(engine::GameObject* splash) {
  Ports::Tracking().LogFreshEvent("app_launch");
  LoadTableFromResources();
  if (VLocalizationManager* texts = VLocalizationManager::Instance()) texts->Init();
  if (VUIManager* manager = VUIManager::Instance())
    loadingDialog = manager->PushOverlayDialog<VMainLoadingDialog>(kLoadingDialog);
  InitUserData();
  if (splash) engine::Destroy(splash);
  InitTasks();
}

// The A/B test group picks the table set, so VABTestHelper::Init must have run, as it does in
// OnCreated. OnTableLoaded runs whether or not the load succeeded; the result goes to the caller.
bool VGameRuntime::LoadTableFromResources() {
  bool loaded = VTableManager::Instance().LoadTables(VTableManager::ResourceProvider(VABTestHelper::GetGroupId()));
  VTableUtil::OnTableLoaded();
  return loaded;
}

// Loads synchronously: onFinish runs before this returns, whatever the result of the load.
void VGameRuntime::LoadTable(std::function<void()> onFinish) {
  LoadTableFromResources();
  if (onFinish) onFinish();
}

std::string VGameRuntime::ApplicationStartByNotification() {
  engine::Log::Info("ApplicationStartByNotification:");
  return {};
}

engine::RoutineHandle VGameRuntime::WaitAnimFinish(engine::Animation* animation, std::string clipName,
                                                  std::function<void()> onPlayFinish, engine::Component* host) {
  // Without a host of its own, the wait runs on this runtime.
  return KivSDK::WaitAnimFinish(animation, std::move(clipName), std::move(onPlayFinish), host ? host : this);
}

// Builds the environment, loads the save into a new record, then hands that record to the logic
// and login contexts.
void VGameRuntime::InitUserData() {
  recordRules = std::make_unique<TableRecordRules>();
  RecordEnvironment environment;
  // A raw pointer: recordRules must outlive the record and every record the login makes from this
  // environment.
  environment.rules = recordRules.get();
  // Asked on each call instead of stored, so a group changed later through syncGroupId is seen.
  environment.groupId = [] { return VABTestHelper::GetGroupId(); };
  environment.versionCode = GetProjectInfo().VersionCode;
  environment.deviceId = VPlatformUtils::Instance().GetUUID();
  environment.syncGroupId = [](int group) { VABTestHelper::SetGroupId(group); };
  // The login reads cloud saves into records made the same way.
  VLoginLogic::Context().newRecord = [environment] {
    auto record = std::make_unique<::UserData>(environment);
    record->Init();
    return record;
  };
  userData = std::make_unique<::UserData>(std::move(environment));
  userData->Init();
  const UserData::LoadResult loaded = userData->LoadFromFile();
  // Any load that does not convert to true marks the player as new, which later selects the
  // opening video in OnLoadingFinished.
  VGlobalValues::Current().IsNewUser = !loaded;
  // The start-up checked that the save reads; a disk that failed since must not give a new player
  // whose progress could never be kept (the record refuses to write over the save): the run ends here.
  if (loaded.status == UserData::FileLoad::Unreadable) engine::Engine::Current().Quit();
  // The contexts borrow the record; userData keeps ownership.
  VUserDataLogic::Context().record = userData.get();
  VUserDataLogic::Context().network = &KivSDK::Network::Get();
  VLoginLogic::Context().record = userData.get();
}

// The tasks are added and both listeners subscribed before Execute starts, so no early event is
// missed. The tokens are kept for OnLoadingFinished to unsubscribe.
void VGameRuntime::InitTasks() {
  AddStartupTasks();
  Ports::Tracking().LogFreshEvent("start_loading");
  engine::Ref<VGameRuntime> self(this);
  finishToken = InitTask::SubscribeFinish([self] {
    if (VGameRuntime* runtime = self.Get()) runtime->OnLoadingFinished();
  });
  engine::Ref<VMainLoadingDialog> dialog = loadingDialog;
  taskChangedToken = InitTask::SubscribeTaskChanged([dialog](const std::string& tag) {
    if (VMainLoadingDialog* d = dialog.Get()) d->SetProgressTask(tag);
  });
  StartRoutine(InitTask::Execute());
  // The bar follows time, spread over kLoadingBarSeconds, and not the share of finished tasks; the
  // probe tells the thread when all tasks are done. Task names reach the dialog separately,
  // through SetProgressTask.
  RoutineManager::FakeProgressThread(
      kLoadingBarSeconds,
      // On the worker thread: the value reaches the dialog on the main thread, if it is still open.
      [dialog](float p) {
        VMainThreadRunner::CallInMainThread([dialog, p] {
          if (VMainLoadingDialog* d = dialog.Get()) d->SetLoadingProgress(p);
        });
      },
      InitTask::AllDoneProbe());
}

void VGameRuntime::OnLoadingFinished() {
  Ports::Tracking().LogFreshEvent("complete_loading");
  InitTask::UnsubscribeFinish(finishToken);
  InitTask::UnsubscribeTaskChanged(taskChangedToken);
  engine::Ref<VGameRuntime> self(this);
  // Passed along with GameStart instead of being called here, so the loading dialog still covers
  // the screen while the event is being handled.
  auto destroy = [self] {
    if (VGameRuntime* runtime = self.Get()) runtime->DestroyLoadingDialog();
  };
  VMainLoadingDialog* dialog = loadingDialog.Get();
  // Returning players go straight to GameStart, and so does a new player whose loading dialog is
  // gone, since there is nothing to play the video on.
  if (!VGlobalValues::Current().IsNewUser || !dialog) {
    GetEventComp()->Send(GameEvents::GameStart::Create(destroy));
    return;
  }
  dialog->PlayVideo();
  Ports::Tracking().LogFreshEvent("start_open_animation");
  // The map stays hidden behind the opening video and shows again before GameStart opens level 1.
  if (LevelMapManager* map = levelMap.Get()) map->SetVisible(false);
  // Runs once the dialog reports its end: the map is shown first, then GameStart is sent with a
  // callback that fades the video out and removes the dialog afterwards.
  dialog->OnLoadingFinished([self, destroy] {
    VGameRuntime* runtime = self.Get();
    if (!runtime) return;
    if (LevelMapManager* map = runtime->levelMap.Get()) map->SetVisible(true);
    engine::Ref<VMainLoadingDialog> held = runtime->loadingDialog;
    runtime->GetEventComp()->Send(GameEvents::GameStart::Create([held, destroy] {
      // If the dialog has vanished by now, destroy is called directly, because isLoading must
      // still be cleared.
      if (VMainLoadingDialog* d = held.Get()) d->FadeOutVideo(destroy);
      else destroy();
    }));
  });
}

// The flag is cleared even without a dialog. The reference is emptied before the pop, so a second
// call finds nothing and returns.
void VGameRuntime::DestroyLoadingDialog() {
  isLoading = false;
  VMainLoadingDialog* dialog = loadingDialog.Get();
  loadingDialog = {};
  if (!dialog) return;
  if (VUIManager* manager = VUIManager::Instance()) manager->PopDialog(dialog);
}
