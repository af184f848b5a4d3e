// The spelling screen's small tools, and the headers of the booster, decoration and tutorial tools the
// screen makes. Until the idle tips are built, their calls do nothing, as on a level without tips.
#pragma once

#include <string>
#include <vector>

#include "engine/routine/routine.h"
#include "engine/ui/rect_transform.h"
#include "gamedata/tables/item_type.h"
#include "spelling/boosters/game2_decor_hint.h"
#include "spelling/boosters/game2_hint.h"
#include "spelling/boosters/game2_intro.h"
#include "spelling/boosters/game2_item_function_base.h"
#include "spelling/screen/puzzle_game2_dialog.h"

class Game2Tips : public PuzzleGame2Dialog::InnerGameTool {
 public:
  using InnerGameTool::InnerGameTool;
  void Init() {}
  void Interrupt() { ++interrupts_; }
  void IncreHelpTimes(const std::string&) {}
  void Dispose() { disposed_ = true; }
  int Interrupts() const { return interrupts_; }
  bool Disposed() const { return disposed_; }

 private:
  int interrupts_ = 0;
  bool disposed_ = false;
};

class Game2EditorRuntime : public PuzzleGame2Dialog::InnerGameTool {
 public:
  using InnerGameTool::InnerGameTool;
};
