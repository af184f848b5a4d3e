// The fifteen start-up tasks, in their order, with their tags and weights (21 in all).
#include "aquarium/aquarium_startup.h"
#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "daily/daily_content.h"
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
#include "gamedata/tables/project_config.h"
#include "gamedata/tables/table_manager.h"
#include "gamedata/texts/game_settings.h"
#include "levelmap/flow/game_logic.h"
#include "levelmap/level_map_context.h"
#include "levelmap/level_map_logic.h"
#include "online/account/login_logic.h"
#include "online/mail/mail_logic.h"
#include "online/online_services.h"
#include "online/social_props.h"
#include "platform/tracking/bi_logic.h"
#include "platform/notification/notification_logic.h"
#include "platform/share/share_logic.h"
#include "puzzle/model/game_play_data.h"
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
#include "monetize/ad_logic.h"
#include "monetize/adverts_service.h"
#include "monetize/kiv_ad_wrapper.h"
#include "monetize/video_book.h"
#ifdef QUILL_DEBUG_TOOLS
#include "debug/debug_tools.h"
#endif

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
#ifdef QUILL_DEBUG_TOOLS
  Ports::All().Plug(std::make_unique<DebugTools>());  // test builds: the debug panel behind F12
#endif
  // The record's save lines go to the debug panel, printed; with no panel they are dropped.
  VUserDataLogic::Context().debugInfo = [](std::string_view key, const std::string& value) {
    Ports::Debug().Info(std::string(key), value, true);
  };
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
        if (VAudioManager* audio = VAudioManager::Instance()) {
          audio->Init();
          audio->debugInfo = [](std::string_view key, const std::string& value) {
            Ports::Debug().Info(std::string(key), value, false);
          };
        }
        task.Done();
      },
      "managers", 1);
  // The advert and analytics subsystems plug Ports::Adverts() and Ports::Tracking() here.
  InitTask::AddTask(
      [self](InitTask& task) {
        // The advert rules own the advert port from here; a run whose bridge was not started yet starts it.
        monetize::AdvertsService::PlugInto();
        if (!KivAd::KivAdWrapper::IsInited()) KivAd::KivAdWrapper::Init(ProjectConfig::IS_PRODUCTION);
        if (VGameRuntime* runtime = self.Get()) {
          VAdLogic* ads = runtime->AddLogicInactive<VAdLogic>();
          ads->SetRecord(runtime->Record());
          ads->gameObject().SetActive(true);
          runtime->AddLogic<VBiLogic>();
        }
        task.Done();
      },
      "logic 0", 1);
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
        Ports::All().Plug(std::make_unique<DailyContent>());
        task.Done();
      },
      "logic 3", 1);
  InitTask::AddTask(
      [self](InitTask& task) {
        // The online services and the platform bridge plug Ports::Online() and Ports::Platform() here.
        LogAbsent("VRatingLogic, VSocialLogic, VActivityLogic, VRankLogic, VWeekendActivityLogic");
        if (VGameRuntime* runtime = self.Get()) {
          runtime->AddLogic<VShareLogic>()->record = runtime->Record();
          VNotificationLogic* notifications = runtime->AddLogic<VNotificationLogic>();
          notifications->record = runtime->Record();
          notifications->hintWord = [self]() -> std::optional<std::string> {
            VGameRuntime* r = self.Get();
            if (!r || !r->Play() || !r->Record()) return std::nullopt;
            std::unique_ptr<GamePlayData> play = GamePlayData::NormalGame(*r->Play(), r->Record()->Level());
            return play ? play->GetNewShortestAnswer() : std::nullopt;
          };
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
  InitTask::AddTask(
      [self](InitTask& task) {
        VGameRuntime* runtime = self.Get();
        monetize::VideoBook::Current().Init(runtime ? runtime->Record() : nullptr);
        task.Done();
      },
      "video", 1);
  // The aquarium plugs Ports::Aquarium() here: the fish behind the levels, then those over the map,
  // which follow the map scene's notices from its first chapter load on.
  InitTask::AddTask(
      [self](InitTask& task) {
        if (VGameRuntime* runtime = self.Get())
          runtime->gameTank = aquarium_startup::CreateGameTank(runtime->gameObject(), *runtime, runtime->Record());
        task.Done();
      },
      "gametank", 1);
  InitTask::AddTask(
      [self](InitTask& task) {
        VGameRuntime* runtime = self.Get();
        if (!runtime) return task.Done();
        runtime->levelMap = LevelMapManager::LoadScene();
        std::shared_ptr<InitTask> held = task.shared_from_this();
        runtime->tank = aquarium_startup::CreateMapTank(runtime->gameObject(), *runtime, runtime->levelMap.Get(),
                                                        [held](float p) { held->SetProgress(p); });
        task.Done();
      },
      "tank", 1);
  InitTask::AddTask(
      [self](InitTask& task) {
        std::shared_ptr<InitTask> held = task.shared_from_this();
        VGameRuntime* runtime = self.Get();
        LevelMapManager* manager = runtime ? runtime->levelMap.Get() : nullptr;
        if (!manager) return held->Done();
        manager->Init([held] { held->Done(); }, nullptr);
      },
      "load map", 5);
  // The level tank's preload runs on the runtime root (the tank is inactive) and is not awaited.
  InitTask::AddTask(
      [self](InitTask& task) {
        VGameRuntime* runtime = self.Get();
        if (FishTankGame* gameTank = runtime ? runtime->gameTank.Get() : nullptr)
          aquarium_startup::StartPreload(*gameTank, *runtime);
        task.Done();
      },
      "gametank", 1);
}
