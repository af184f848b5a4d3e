// The tutorial's step record as the level screens read it to find what a step highlights, and the
// tutorial hooks the spelling screen reaches until the tutorial plugs in: a tutorial without steps
// waits for no trigger, takes no start conditions and sends no step events; the level-3 blasting gift
// ends at once, logged, until the shop's booster dialog exists.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "foundation/core/game_event.h"
#include "gamedata/tables/item_type.h"

enum class MaskType { None = 0, Letter = 1, ChooseLetter = 2 };

// Tutorial triggers the spelling screen reads besides the ones it sends.
enum class IntroFinishTrigger { FunctionUnlock = 30, FindExtraWord = 41, FindBonusWord = 42 };

struct VIntroStep {
  std::string Id;
  MaskType Mask = MaskType::None;
  std::string MaskParam;
  int FinishTrigger = 0;  // an IntroTrigger number
};

class Game2IntroSeams final : public engine::EngineService {
 public:
  explicit Game2IntroSeams(engine::Engine&) {}
  static Game2IntroSeams& Get() { return engine::Engine::Current().GetService<Game2IntroSeams>(); }

  // VIntroManager.HasAnyOneWaitingFor: the running step's start trigger accepts (trigger, param).
  std::function<bool(int trigger, const std::string& param)> hasAnyOneWaitingFor;
  // VIntroManager.SetTriggerStartPredicator; an empty condition clears it.
  std::function<void(const std::string& step, int trigger, std::function<bool()> condition)> setTriggerStartPredicator;
  // VIntroEvents.IntroDialogWillInit and IntroStepFinished, by step id: the screen subscribes its two
  // handlers for as long as `alive` answers true.
  std::function<void(std::function<void(const std::string&)> willInit, std::function<void(const std::string&)> finished,
                     std::function<bool()> alive)>
      listenStepEvents;
  // MainBoosterDialog pushed and its Init run: the gift of `item` flies to the button; `done` when over.
  std::function<void(ItemType item, const std::string& source, std::function<void()> done)> boosterGift;

  static bool HasAnyOneWaitingFor(int trigger, const std::string& param);
  static void SetTriggerStartPredicator(const std::string& step, int trigger, std::function<bool()> condition);
  static void BoosterGift(ItemType item, const std::string& source, std::function<void()> done);
};

namespace GameEvents {
// A booster the player's level has reached, by its row's Id.
struct FunctionUnlock : VGameEventBase<FunctionUnlock> {
  std::string Id;
  std::vector<std::string> Params;  // "feed_fish": the feeding cool-down in whole hours
};
}  // namespace GameEvents
