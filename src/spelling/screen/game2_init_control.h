// Game2InitControl: the spelling screen's controls around the letter areas: the level label, the
// holders shown or hidden at start, the settings node and its toggles, the back, extra-word,
// dictionary and booster buttons, and the set-up of the two video buttons.
#pragma once

#include <memory>

#include "engine/routine/routine.h"
#include "foundation/core/jobs.h"
#include "puzzle/screen/booster_btn.h"
#include "spelling/screen/puzzle_game2_dialog.h"

class Game2InitControl : public PuzzleGame2Dialog::InnerGameTool {
 public:
  explicit Game2InitControl(PuzzleGame2Dialog& dialog);
  ~Game2InitControl();

  static engine::Routine AsyncInitFuncitonButtons(engine::Ref<PuzzleGame2Dialog> self, std::shared_ptr<TaskEntity> task);
  static engine::Routine AsyncInitVideoButtons(engine::Ref<PuzzleGame2Dialog> self, std::shared_ptr<TaskEntity> task);
  // The left-hand toggle: a new value runs the curtain, then stores and applies it.
  void OnLeftHandToggle(bool left);

 private:
  void Init();
  void PlaySettingNode(const char* clip);
  std::unique_ptr<IBoosterOwner> owner_;
  bool waitingFreeHintAppear_ = false;
};
