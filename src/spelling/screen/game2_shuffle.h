// Game2Shuffle: the grid's positions, registered by the layout in placing order, the scatter of the
// letters over them at level start, and the free shuffle booster: every letter spins through the
// grid's centre to a new random slot while input waits.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "spelling/screen/game2_small_tools.h"

class BoosterBtn;
class Game2GridLetter;

class Game2Shuffle : public Game2ItemFunctionBase {
 public:
  static constexpr int Row = 2;

  struct Slot {
    engine::Vector2 Pos;
    CellCoordinate Coordinate;
  };

  using Game2ItemFunctionBase::Game2ItemFunctionBase;

  void InitPosition(engine::Vector2 position, CellCoordinate coordinate) { slots_.push_back({position, coordinate}); }
  // Shuffles the letters with the run's generator and puts letter i at slot i, without animation.
  void Reposition();
  static constexpr const char* kLockReason = "OnShuffle";
  BoosterBtn* FunctionButton() const;
  void OnShuffle();
  // How long input stays off after a shuffle tap, from the view's timings.
  float LockSeconds() const;

  const std::vector<Slot>& Slots() const { return slots_; }
  std::vector<Game2GridLetter*> LettersInChoose;

 private:
  std::vector<Slot> slots_;
};
