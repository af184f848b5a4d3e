// VGameRuntime: the root component of the game, on the scene's "GameRuntime" object. It starts what
// must exist before anything is drawn, shows the splash, loads tables, texts and the player record,
// runs the start-up tasks one a frame behind the loading overlay and announces GameEvents::GameStart.
// Afterwards it is a passive registry of the record and the logic components.
// Links above every subsystem it starts; nothing below includes it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "foundation/core/game_runtime_base.h"
#include "engine/routine/routine.h"
#include "foundation/core/singleton.h"
#include "runtime/kiv_core.h"

namespace engine {
class Animation;
}

class UserData;
class LevelMapManager;
class FishTank;
class FishTankGame;
class VMainLoadingDialog;
class VPuzzleManager;
class BundleLevelTexts;
class TablePuzzleConfig;
class TableRecordRules;
class RecordPlayServices;
struct PlayServices;

class VGameRuntime : public Singleton<VGameRuntime, KivSDK::VGameRuntimeBase>, public KivSDK::IKivGame {
 public:
  static constexpr float kLoadingBarSeconds = 1.5f;
  static constexpr const char* kLoadingDialog = "Main_Loading_Dialog";
  // The pools' configuration with its templates, part of the first scene.
  static constexpr const char* kReusableObjects = "Scenes/Reusable_Objects";

  // The first scene: the UI root, the pools, then the runtime's object; its creation runs at once.
  static VGameRuntime* LoadFirstScene();

  VGameRuntime();
  ~VGameRuntime() override;

  // KivSDK::IKivGame
  KivSDK::ProjectInfo GetProjectInfo() const override;
  KivSDK::AccountSaveFile* GetUserData() override;
  bool IsLoggedIn() const override;
  engine::GameObject* GameRuntimeObject() override { return &gameObject(); }

  // State
  ::UserData* Record() const { return userData.get(); }
  VPuzzleManager* Puzzles() const { return puzzles.get(); }
  // What a level's play state reaches; null until the start-up task "user data, notif" has run.
  PlayServices* Play() const;
  bool NewGameMode = true;
  bool loadingAlways = false;
  // The aquarium's two tanks, scene objects under this root (start-up tasks "gametank" and "tank").
  engine::Ref<FishTank> tank;
  engine::Ref<FishTankGame> gameTank;

  // Reloads every table from the built-in texts of the current A/B group, then calls onFinish.
  void LoadTable(std::function<void()> onFinish);
  std::string ApplicationStartByNotification();
  // Calls back once the clip has played out (see KivSDK::WaitAnimFinish); runs on `host`, else on the root.
  engine::RoutineHandle WaitAnimFinish(engine::Animation* animation, std::string clipName,
                                       std::function<void()> onPlayFinish, engine::Component* host = nullptr);

  // Lifecycle
  void OnCreated() override;
  void OnStart() override;
  void OnApplicationPause(bool paused) override;

 private:
  void StartImpl(engine::GameObject* splash);
  bool LoadTableFromResources();
  void InitUserData();
  void InitTasks();
  void AddStartupTasks();
  void OnLoadingFinished();
  void DestroyLoadingDialog();

  std::unique_ptr<TableRecordRules> recordRules;
  std::unique_ptr<::UserData> userData;
  std::unique_ptr<BundleLevelTexts> levelTexts;
  std::unique_ptr<TablePuzzleConfig> puzzleTables;
  std::unique_ptr<VPuzzleManager> puzzles;
  std::unique_ptr<RecordPlayServices> play;
  engine::Ref<VMainLoadingDialog> loadingDialog;
  engine::Ref<LevelMapManager> levelMap;  // the map the task "load map" loaded
  int finishToken = 0;
  int taskChangedToken = 0;
};
