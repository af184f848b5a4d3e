// Game2Blasting: the blasting booster's disabled mask, shown while no decoy is left to blast. The
// booster's tap belongs to the boosters' work.
#pragma once

#include "spelling/screen/game2_small_tools.h"

class Game2Blasting : public Game2ItemFunctionBase {
 public:
  using Game2ItemFunctionBase::Game2ItemFunctionBase;

  void TrySetBlastingDisabled();
  void OnBlasting() {}
  bool Disabled() const { return disabled_; }

 private:
  bool disabled_ = false;
};
