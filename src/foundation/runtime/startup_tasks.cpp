// The fifteen start-up tasks, in their order, with their tags and weights (21 in all).
#include "engine/core/log.h"
#include "foundation/core/init_task.h"
#include "foundation/core/reusable_object_manager.h"
#include "foundation/runtime/default_game_start.h"
#include "foundation/runtime/game_runtime.h"
#include "foundation/runtime/startup_seams.h"
#include "gamedata/assets/asset_loader.h"
#include "gamedata/record/user_data_logic.h"
#include "gamedata/tables/prefs_define.h"
#include "gamedata/tables/table_manager.h"
#include "gamedata/texts/game_settings.h"
#include "levelmap/level_map_context.h"
#include "levelmap/level_map_logic.h"
#include "puzzle/model/bundle_level_texts.h"
#include "puzzle/model/puzzle_manager.h"
#include "puzzle/model/table_puzzle_config.h"
#include "ui/audio/audio_manager.h"
#include "ui/common/prompt_layer.h"
#include "ui/fly/fly_icons.h"
#include "ui/stack/ui_manager.h"

namespace {

// A task whose components are not part of this build: named in the log, done at once.
InitTask::InitFunc AbsentTask(std::string what) {
  // The name is captured by value because the parameter is gone by the time the task runs. Done is
  // still called, so an absent component counts as a finished task.
  return [what](InitTask& task) {
    StartupSeams::Absent(what);
    task.Done();
  };
}

}  // namespace

void VGameRuntime::AddStartupTasks() {
  // Tasks capture this handle instead of the bare pointer and test what Get returns before using
  // it. A task that finds no runtime skips that part and still calls Done.
  engine::Ref<VGameRuntime> self(this);
  InitTask::AddTask(
      [self](InitTask& task) {
        // Counted ahead of all loading, so a start that finds no runtime below is counted too.
        PrefsDefine::GameLoadingCounter.SetValue(PrefsDefine::GameLoadingCounter.Value() + 1);
        if (KivSDK::Asset::Loader* loader = KivSDK::Asset::Loader::Instance())
          loader->LoadStreamingAssets("internal.bundle");
        VGameRuntime* runtime = self.Get();
        if (!runtime) return task.Done();
        // The texts and tables come first because the puzzle manager is built from them; the
        // runtime owns all three.
        runtime->levelTexts = std::make_unique<BundleLevelTexts>();
        runtime->puzzleTables = std::make_unique<TablePuzzleConfig>(VTableManager::Instance());
        runtime->puzzles = std::make_unique<VPuzzleManager>(*runtime->levelTexts, *runtime->puzzleTables);
        // Init reports through a callback, and the task arrives only as a reference. The shared
        // pointer in the callback keeps the task alive until Done is called; this needs the task
        // itself to be owned by a shared pointer.
        std::shared_ptr<InitTask> held = task.shared_from_this();
        runtime->puzzles->Init([held] {
          StartupSeams::ClearNotifications("com.kivsdk.core.MyAlarmReceiver");
          held->Done();
        });
      },
      "user data, notif", 1);
  InitTask::AddTask(
      [](InitTask& task) {
        // The result is not used; the call makes sure the settings are reached before the audio
        // manager's Init.
        VGameSettings::Instance();
        if (VAudioManager* audio = VAudioManager::Instance()) audio->Init();
        task.Done();
      },
      "managers", 1);
  InitTask::AddTask(AbsentTask("VAdLogic, VBiLogic"), "logic 0", 1);
  InitTask::AddTask(
      [self](InitTask& task) {
        if (VGameRuntime* runtime = self.Get()) {
          // The screen flow's slot: its GameStart answer until that controller is built.
          runtime->AddLogic<DefaultGameStart>();
          auto icons = std::make_shared<FlyIcons>();
          // Without a UI manager the icons are still handed to the user data logic, only with no
          // target root set.
          if (VUIManager* manager = VUIManager::Instance()) icons->SetTargetRoot(&manager->gameObject());
          runtime->AddLogic<VUserDataLogic>()->SetFlyServices(std::move(icons));
        }
        task.Done();
      },
      "logic 1", 1);
  InitTask::AddTask(AbsentTask("VPurchaseLogic"), "logic 2", 1);
  InitTask::AddTask(AbsentTask("VPopupLogic, MailLogic"), "logic 3", 1);
  InitTask::AddTask(
      [self](InitTask& task) {
        StartupSeams::Absent(
            "VRatingLogic, VSocialLogic, VLoginLogic, VShareLogic, VActivityLogic, VRankLogic, DictionaryLogic, "
            "VNotificationLogic, VWeekendActivityLogic");
        if (VGameRuntime* runtime = self.Get()) {
          // The context is filled before LevelMapLogic is added, so the logic finds the record and
          // the tracker in place.
          LevelMapContext* journey = LevelMapContext::Instance();
          journey->record = runtime->Record();
          // Passes on the event's name alone; its parameters do not reach the log.
          journey->track = [](const TrackingEvent& e) { VTrackingManager::LogEvent(e.name); };
          runtime->AddLogic<LevelMapLogic>();
        }
        task.Done();
      },
      "logic 4", 1);
  InitTask::AddTask(
      [](InitTask& task) {
        ReusableObjectManager* pools = ReusableObjectManager::Instance();
        // With no pool manager nothing would ever report the end, so the task finishes here.
        if (!pools) return task.Done();
        std::shared_ptr<InitTask> held = task.shared_from_this();
        // The pools are filled by a routine that the pool manager runs, so this function can
        // return before the task is done. The first callback passes on the progress, the second
        // ends the task, and both hold it alive.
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
  InitTask::AddTask(AbsentTask("VIntroManager"), "intro", 1);
  InitTask::AddTask(AbsentTask("VideoMgr"), "video", 1);
  InitTask::AddTask(AbsentTask("gameTank"), "gametank", 1);
  InitTask::AddTask(AbsentTask("tank"), "tank", 1);
  // Holds 5 of the 21 weight units, about 24 percent, although it finishes at once.
  InitTask::AddTask(AbsentTask("LevelMapManager.Init: no map yet"), "load map", 5);
  // Second task with the tag "gametank", so a tag alone does not identify a task.
  InitTask::AddTask(AbsentTask("gameTank fish"), "gametank", 1);
}
