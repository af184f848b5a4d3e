// Game2Hint: the hint booster of the spelling screen. It reveals the leftmost slot of the target that
// no hint has revealed yet, with an effect flying from the hint button to the slot, and finishes the
// word once every slot is revealed. The free-hint video reuses the target search and the flight.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "puzzle/model/letter_cell.h"
#include "spelling/boosters/game2_item_function_base.h"

class BoosterBtn;
class LetterHintMask;

class Game2Hint : public Game2ItemFunctionBase {
 public:
  static constexpr float kFlySeconds = 0.5f;
  static constexpr float kFinishDelaySeconds = 0.1f;
  static constexpr const char* kLockReason = "DoHintFunction";

  // One hint flight: how the slot is revealed, the flying effect and its sounds.
  struct HintFlyObject {
    RevealReason Reason = RevealReason::RHINT;
    std::function<engine::GameObject*()> GetFlyObj;
    std::function<void(engine::GameObject*)> OnDestory;
    std::string PreSound, Sound;
    std::vector<engine::Vector3> Path;  // unused: flights are straight

    // A copy of the screen's hint effect at the screen, destroyed on arrival; "hint" and "hint_hit".
    static HintFlyObject Default(Game2ItemFunctionBase& tool);
  };

  using Game2ItemFunctionBase::Game2ItemFunctionBase;

  BoosterBtn* FunctionButton() const;
  void OnHint();
  // Marks the leftmost unhinted slot hinted and answers its mask; none when every slot is hinted.
  LetterHintMask* FindHintTarget();
  // Flies the effect from `start` to the slot, reveals it, and finishes the word after the last one.
  static engine::Routine DoHintFunction(engine::Ref<PuzzleGame2Dialog> self, engine::Vector3 start,
                                        engine::Ref<LetterHintMask> target, HintFlyObject fly,
                                        std::function<void(const HintFlyObject&)> callback);
};
