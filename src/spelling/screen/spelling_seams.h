// Hand-over points of the spelling screen to services other parts of the game provide: the tutorial,
// the pop-up scheduler, the aquarium behind the level, the map's water, rewarded videos, the shop's
// new-level flag and tracking. All are per engine. Until an owner plugs in, the screen meets a level
// where they have nothing to do: no tutorial step runs, pop-ups finish at once, no fish, no ripple,
// no videos, and tracking goes to the log.
#pragma once

#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "foundation/core/game_event.h"
#include "foundation/ports/intro_types.h"
#include "ui/registry/popup_events.h"
#include "ui/stack/ui_events.h"  // GameEvents::DebugTools

class SpellingSeams final : public engine::EngineService {
 public:
  explicit SpellingSeams(engine::Engine&) {}
  static SpellingSeams& Get() { return engine::Engine::Current().GetService<SpellingSeams>(); }

  // VGameRuntime.IsLoading: the set-up waits while the game is loading.
  bool isLoading = false;
  // Tutorial (VIntroManager): the running step's id, empty when none runs; DoAfterRuningIntro calls
  // back with the finished step's id (empty at once when none runs); IsIntroFinished.
  std::function<std::string()> runningStep;
  std::function<void(std::function<void(const std::string&)>)> doAfterRuningIntro;
  std::function<bool(const std::string&)> isIntroFinished;
  // VIntroEvents.TriggerIntroEvent (trigger number, parameter).
  std::function<void(int trigger, const std::string& param)> triggerIntro;
  // GameEvents.TriggerPopup (condition, finish).
  std::function<void(PopupCondition, std::function<void()>)> triggerPopup;
  // FishTankGame.AroundClick (world point, radius), Quit and SetFishDeactive; fish shown now.
  std::function<void(engine::Vector3, float)> fishAroundClick;
  std::function<void()> fishQuit;
  std::function<void()> fishDeactive;
  // LevelMapManager.ApplyRipple at the current touch.
  std::function<void()> applyRipple;
  // VideoMgr.RvEnabled and the watches left of a video key.
  std::function<bool(const std::string&)> rvEnabled;
  std::function<int(const std::string&)> videoWatchesLeft;
  // GameEvents.ShowRv (video key, answer): the answer tells whether a video showed and was rewarded;
  // until the advert layer plugs in no video shows.
  std::function<void(const std::string&, std::function<void(bool shown, bool rewarded)>)> showRv;
  // The level's group label ("5-2"), from the journey; without it the level id.
  std::function<std::string(int level)> levelLabel;
  // UserData.BeginnerPackIsOpening, and its time left as text.
  std::function<bool()> beginnerPackIsOpening;
  std::function<std::string()> beginnerPackTimeLeft;
  // VTrackingManager.LogEvent by name and one parameter.
  std::function<void(const std::string& name, const std::string& key, const std::string& value)> track;

  static std::string RunningStep();
  static bool IsIntroRunning() { return !RunningStep().empty(); }
  static void DoAfterRuningIntro(std::function<void(const std::string&)> callback);
  static bool IsIntroFinished(const std::string& step);
  static void TriggerIntro(int trigger, const std::string& param);
  static void TriggerPopup(PopupCondition condition, std::function<void()> onFinish);
  static void FishAroundClick(engine::Vector3 point, float radius);
  static void FishQuit();
  static void FishDeactive();
  static void ApplyRipple();
  static bool RvEnabled(const std::string& key);
  static int VideoWatchesLeft(const std::string& key);
  static void Track(const std::string& name, const std::string& key, const std::string& value);
  static void ShowRv(const std::string& key, std::function<void(bool shown, bool rewarded)> answer);
  static std::string LevelLabel(int level);
  static bool BeginnerPackIsOpening();
  static std::string BeginnerPackTimeLeft();
};

// VPurchaseLogic.BackFromNewLevel: written by the level screens when the player leaves a level for the
// map; the shop's purchase logic takes it over and reads it to gate the beginner-pack offer.
namespace VPurchaseLogic {
inline bool BackFromNewLevel = false;
}


