// Game2Shuffle: the grid's positions, registered by the layout in placing order, and the scatter of
// the letters over them at level start. The shuffle booster's tap belongs to the boosters' work.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "spelling/screen/game2_small_tools.h"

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
  void OnShuffle() {}

  const std::vector<Slot>& Slots() const { return slots_; }
  std::vector<Game2GridLetter*> LettersInChoose;

 private:
  std::vector<Slot> slots_;
};
