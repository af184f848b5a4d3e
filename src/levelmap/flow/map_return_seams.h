// What the return to the map asks of the tutorial and the aquarium's feeding, per engine, until those
// subsystems plug in. The defaults are a tutorial without steps (every step finished, none running,
// triggers go nowhere) and feeding still locked, so a return runs straight to its pop-ups.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "foundation/core/game_event.h"

// Tutorial triggers the return to the map sends.
enum class MapIntroTrigger { TakeSectionReward = 100, TakeSectionRewardFinished = 101, MapElementUnlock = 122 };

class MapReturnSeams final : public engine::EngineService {
 public:
  explicit MapReturnSeams(engine::Engine&) {}
  static MapReturnSeams& Get() { return engine::Engine::Current().GetService<MapReturnSeams>(); }

  // VIntroManager: the running step's id (empty when none runs); DoAfterRuningIntro calls back with
  // the step that finished (empty, at once, when none runs); IsIntroFinished.
  std::function<std::string()> runningStep;
  std::function<void(std::function<void(const std::string&)>)> doAfterRuningIntro;
  std::function<bool(const std::string&)> isIntroFinished;
  // VIntroEvents.TriggerIntroEvent by trigger number.
  std::function<void(MapIntroTrigger)> triggerIntro;
  // VIntroManager.HavePendingIntro: the daily unlock notice is still to come after the feeding one.
  bool havePendingIntro = false;
  // UserData.IsFeedUnlocked and UserData.CanFeed.
  std::function<bool()> isFeedUnlocked;
  std::function<bool()> canFeed;

  static bool IsIntroRunning();
  static void DoAfterRuningIntro(std::function<void(const std::string&)> callback);
  static bool IsIntroFinished(const std::string& step);
  static void TriggerIntro(MapIntroTrigger trigger);
  static bool IsFeedUnlocked();
  static bool CanFeed();
};

namespace GameEvents {
// The last drop of a feeding has landed, or its surprise dialog is done; `posDialogName` names a dialog
// whose closing the listener waits for (empty: none).
struct FeedFishFinished : VGameEventBaseNoDefaultCreate<FeedFishFinished> {
  std::string posDialogName;
  static std::shared_ptr<FeedFishFinished> Create(std::string dialogName) {
    std::shared_ptr<FeedFishFinished> e = VGameEventBaseNoDefaultCreate<FeedFishFinished>::Create();
    e->posDialogName = std::move(dialogName);
    return e;
  }
};
}  // namespace GameEvents
