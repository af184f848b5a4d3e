// Game2DecorHint: before play, the player's decoration boosters take decoy letters off the grid: one,
// or two when the grid has more decoys than DecorHintNum. Butterflies fly from the mascot to the
// chosen letters, which vanish. Runs once per entry; the play state's PreBonusSupplyCount keeps a
// re-entered level from receiving more than its limit.
#pragma once

#include <vector>

#include "spelling/boosters/game2_item_function_base.h"

class Game2GridLetter;

class Game2DecorHint : public Game2ItemFunctionBase {
 public:
  static constexpr float kMinFlySeconds = 0.3f;
  static constexpr float kMaxFlySeconds = 0.6f;

  using Game2ItemFunctionBase::Game2ItemFunctionBase;

  // `forceCount` is not consulted.
  static engine::Routine UseDecorHint(engine::Ref<PuzzleGame2Dialog> self, int forceCount);
  // Chooses the targets and pays for them; false when nothing is chosen.
  bool GetDecorHintTargets();
  // The letters rarest among the extras of the target's length first.
  void SortLetter();
  static engine::Routine HandleDecorHint(engine::Ref<PuzzleGame2Dialog> self);

  std::vector<Game2GridLetter*> Targets;
};
