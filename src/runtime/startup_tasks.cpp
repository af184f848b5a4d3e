// The fifteen start-up tasks, in their order, with their tags and weights (21 in all).
#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "daily/popup/popup_logic.h"
#include "engine/core/log.h"
#include "foundation/core/init_task.h"
#include "foundation/core/reusable_object_manager.h"
#include "runtime/game_runtime.h"
#include "levelmap/record_play_services.h"
#include "foundation/ports/game_ports.h"
#include "gamedata/assets/asset_loader.h"
#include "gamedata/record/user_data.h"
#include "gamedata/record/user_data_logic.h"
#include "gamedata/tables/prefs_define.h"
#include "gamedata/tables/table_manager.h"
#include "gamedata/texts/game_settings.h"
#include "levelmap/flow/game_logic.h"
#include "levelmap/level_map_context.h"
#include "levelmap/level_map_logic.h"
#include "online/account/login_logic.h"
#include "online/mail/mail_logic.h"
#include "online/online_services.h"
#include "online/social_props.h"
#include "puzzle_dialogs/dictionary_logic.h"
#include "puzzle_dialogs/round_dialogs_context.h"
#include "levelmap/map/level_map_manager.h"
#include "puzzle/model/bundle_level_texts.h"
#include "puzzle/model/puzzle_manager.h"
#include "puzzle/model/table_puzzle_config.h"
#include "ui/audio/audio_manager.h"
#include "ui/common/prompt_layer.h"
#include "ui/fly/fly_icons.h"
#include "tutorial/intro_manager.h"
#include "ui/stack/ui_manager.h"

namespace {

void LogAbsent(std::string_view what) { engine::Log::Info("[GameRuntime]" + std::string(what) + " not in this build"); }

// A task whose components are not part of this build: named in the log, done at once. Until they come,
// their callers meet the ports' "not there" defaults.
InitTask::InitFunc AbsentTask(std::string what) {
  return [what](InitTask& task) {
    LogAbsent(what);
    task.Done();
  };
}

// The crossword screen's and the level clear's scene files are read ahead (they are small: read at once),
// and the shipped bundle opened.
void PreloadResources() {
  engine::Resources& resources = engine::Engine::Current().GetResources();
  for (const char* dialog : {"Game_Dialog", "Game_Clear_Dialog"}) resources.LoadPrefab(std::string("Dialogs/") + dialog);
  if (KivSDK::Asset::Loader* loader = KivSDK::Asset::Loader::Instance()) loader->LoadStreamingAssets("internal.bundle");
}

}  // namespace

void VGameRuntime::AddStartupTasks() {
  engine::Ref<VGameRuntime> self(this);
  InitTask::AddTask(
      [self](InitTask& task) {
        PrefsDefine::GameLoadingCounter.SetValue(PrefsDefine::GameLoadingCounter.Value() + 1);
        PreloadResources();
        VGameRuntime* runtime = self.Get();
        if (!runtime) return task.Done();
        runtime->levelTexts = std::make_unique<BundleLevelTexts>();
        runtime->puzzleTables = std::make_unique<TablePuzzleConfig>(VTableManager::Instance());
        runtime->puzzles = std::make_unique<VPuzzleManager>(*runtime->levelTexts, *runtime->puzzleTables);
        if (UserData* record = runtime->Record())
          runtime->play = std::make_unique<RecordPlayServices>(*runtime->puzzles, *record, &runtime->NewGameMode);
        std::shared_ptr<InitTask> held = task.shared_from_this();
        runtime->puzzles->Init([held] {
          Ports::Platform().ClearNotifications("com.kivsdk.core.MyAlarmReceiver");
          held->Done();
        });
      },
      "user data, notif", 1);
  InitTask::AddTask(
      [](InitTask& task) {
        VGameSettings::Instance();
        if (VAudioManager* audio = VAudioManager::Instance()) audio->Init();
        task.Done();
      },
      "managers", 1);
  // The advert and analytics subsystems plug Ports::Adverts() and Ports::Tracking() here.
  InitTask::AddTask(AbsentTask("VAdLogic, VBiLogic"), "logic 0", 1);
  InitTask::AddTask(
      [self](InitTask& task) {
        if (VGameRuntime* runtime = self.Get()) {
          LevelMapContext* flow = LevelMapContext::Instance();
          flow->record = runtime->Record();
          flow->puzzles = runtime->Puzzles();
          flow->newGameMode = &runtime->NewGameMode;
          flow->play = runtime->play.get();
          runtime->AddLogic<VGameLogic>();
          auto icons = std::make_shared<FlyIcons>();
          if (VUIManager* manager = VUIManager::Instance()) icons->SetTargetRoot(&manager->gameObject());
          runtime->AddLogic<VUserDataLogic>()->SetFlyServices(std::move(icons));
        }
        task.Done();
      },
      "logic 1", 1);
  // The shop plugs Ports::Shop() here.
  InitTask::AddTask(AbsentTask("VPurchaseLogic"), "logic 2", 1);
  // The mail plugs Ports::Online() here.
  InitTask::AddTask(
      [self](InitTask& task) {
        if (VGameRuntime* r = self.Get()) {
          r->AddLogic<VPopupLogic>();
          r->AddLogic<MailLogic>();
          Ports::All().Plug(std::make_unique<OnlineServices>());
        }
        task.Done();
      },
      "logic 3", 1);
  InitTask::AddTask(
      [self](InitTask& task) {
        // The online services, the platform bridge and the daily content plug Ports::Online(),
        // Ports::Platform() and Ports::Daily() here.
        LogAbsent(
            "VRatingLogic, VSocialLogic, VShareLogic, VActivityLogic, VRankLogic, "
            "VNotificationLogic, VWeekendActivityLogic");
        if (VGameRuntime* runtime = self.Get()) {
          // The social state as the map hears it until the social login exists: logged out.
          engine::GameObject::Create("VSocialLogic", &runtime->gameObject())->AddComponent<VSocialLoggedOutProperty>();
          RoundDialogsContext* round = RoundDialogsContext::Instance();
          round->record = runtime->Record();
          round->puzzles = runtime->Puzzles();
          runtime->AddLogic<DictionaryLogic>();
          LevelMapContext* journey = LevelMapContext::Instance();
          journey->record = runtime->Record();
          runtime->AddLogic<LevelMapLogic>();
          runtime->AddLogic<VLoginLogic>();
        }
        task.Done();
      },
      "logic 4", 1);
  InitTask::AddTask(
      [](InitTask& task) {
        ReusableObjectManager* pools = ReusableObjectManager::Instance();
        if (!pools) return task.Done();
        std::shared_ptr<InitTask> held = task.shared_from_this();
        pools->StartRoutine(
            pools->Init([held](float fraction) { held->SetProgress(fraction); }, [held] { held->Done(); })
                .Named("ReusableObjectManager.Init"));
      },
      "reusable", 3);
  InitTask::AddTask(
      [](InitTask& task) {
        VCommonPromptLayer::Load();
        task.Done();
      },
      "prompt", 1);
  InitTask::AddTask(
      [](InitTask& task) {
        auto tutorial = std::make_unique<VIntroManager>();
        tutorial->Init();
        Ports::All().Plug(std::move(tutorial));
        task.Done();
      },
      "intro", 1);
  // The advert layer plugs Ports::Adverts() here, which VideoMgr's answers come from.
  InitTask::AddTask(AbsentTask("VideoMgr"), "video", 1);
  // The aquarium plugs Ports::Aquarium() here: the fish behind the levels, then those over the map.
  InitTask::AddTask(AbsentTask("gameTank"), "gametank", 1);
  InitTask::AddTask(AbsentTask("tank"), "tank", 1);
  InitTask::AddTask(
      [self](InitTask& task) {
        std::shared_ptr<InitTask> held = task.shared_from_this();
        LevelMapManager* manager = LevelMapManager::LoadScene();
        if (!manager) return held->Done();
        if (VGameRuntime* runtime = self.Get()) runtime->levelMap = manager;
        manager->Init([held] { held->Done(); }, nullptr);
      },
      "load map", 5);
  // The aquarium's fish placement (Ports::Aquarium()) starts here and is not awaited.
  InitTask::AddTask(AbsentTask("gameTank fish"), "gametank", 1);
}
