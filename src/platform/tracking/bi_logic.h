// VBiLogic: turns the main game events into analytics events: the game's start, entering a level,
// clearing one (with a daily challenge's summary) and each answer filled, with the player's inventory
// counts read at the moment of sending. It keeps nothing of its own.
#pragma once

#include <cstdint>

#include "foundation/core/logic_base.h"

class GamePlayData;
class CrossAnswer;
class UserData;

class VBiLogic final : public VLogicBase {
 public:
  void GameStart();
  void OnEnterLevel(const GamePlayData& data);
  void OnLevelClear(const GamePlayData& data);
  void OnFillAnswer(const CrossAnswer& answer);

  // Whole seconds between two device-clock readings, as a double.
  static double PlayTime(int64_t nowSeconds, int64_t startSeconds);

 protected:
  void registerEvents() override;
};
