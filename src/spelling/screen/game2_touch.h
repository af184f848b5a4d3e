// Game2Touch: binds the spelling screen's taps once its areas exist: slot cells and grid letters to the
// spelling tool, presses of grid letters to their feedback, and every tap or drag anywhere to the
// world behind the level (the fish shy away; the map's water ripples at most ten times a second).
#pragma once

#include "engine/core/math.h"
#include "engine/ui/pointer_events.h"
#include "spelling/screen/puzzle_game2_dialog.h"

// The map's water ripples at the current touch.
void ApplyMapRipple();

class Game2Touch : public PuzzleGame2Dialog::InnerGameTool {
 public:
  static constexpr float kFishRadius = 1.5f;
  static constexpr double kRippleInterval = 0.1;

  using InnerGameTool::InnerGameTool;

  void InitTouchHandler();
  void OnTouchClicked(const engine::PointerEventData& event) { OnTouchClicked(event.position.x, event.position.y); }
  void OnMove(const engine::PointerEventData& event) { OnTouchClicked(event); }
  void OnTouchClicked(float x, float y);
  // Game time of the last ripple.
  double LastRippleTime() const { return lastTime; }

 private:
  double lastTime = 0;
};
