// Game2Blasting: the blasting booster. Each use removes decoys (letters the target does not need) from
// the grid: all but two, then one of the last two, then the last one. Its disabled mask shows while
// no decoy is left.
#pragma once

#include <vector>

#include "spelling/boosters/game2_item_function_base.h"

class BoosterBtn;
class Game2GridLetter;

class Game2Blasting : public Game2ItemFunctionBase {
 public:
  static constexpr const char* kLockReason = "blasting";
  static constexpr float kLaunchSeconds = 0.5f;
  static constexpr float kExplodeSeconds = 0.6f;
  static constexpr float kClipSeconds = 0.8f;
  static constexpr float kEffectSeconds = 2;

  using Game2ItemFunctionBase::Game2ItemFunctionBase;

  BoosterBtn* FunctionButton() const;
  void TrySetBlastingDisabled();
  // The tap: runs TriggerBlasting once no tutorial step runs; taps while one waits are ignored.
  void OnBlasting();
  void TriggerBlasting();
  bool Disabled() const { return disabled_; }
  const std::vector<Game2GridLetter*>& BlastingList() const { return list_; }

 private:
  void FillList(bool shownOnly);
  void Launch();

  bool disabled_ = false;
  bool waiting_ = false;
  std::vector<Game2GridLetter*> list_;
};
