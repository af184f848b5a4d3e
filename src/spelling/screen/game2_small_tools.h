// The spelling screen's tools whose work belongs to the spelling boosters, tips and tutorial: until
// those are built, their calls do nothing, as on a level where they have nothing to do (no hint
// target, no decoration item, no idle tip, no tutorial step). The booster base routes a tap on a
// locked booster to its how-to-play page.
#pragma once

#include <string>
#include <vector>

#include "engine/routine/routine.h"
#include "engine/ui/rect_transform.h"
#include "gamedata/tables/item_type.h"
#include "spelling/screen/puzzle_game2_dialog.h"

class Game2ItemFunctionBase : public PuzzleGame2Dialog::InnerGameTool {
 public:
  using InnerGameTool::InnerGameTool;
  // A tap on a booster that is still locked: its how-to-play page, except on level 1.
  void OnLockedBoosterClicked(ItemType kind);
  int LockedIntroPushes() const { return lockedIntroPushes_; }

 private:
  int lockedIntroPushes_ = 0;
};

class Game2Hint : public Game2ItemFunctionBase {
 public:
  using Game2ItemFunctionBase::Game2ItemFunctionBase;
  void OnHint() {}
  // The next slot a hint would reveal; -1 when none.
  int FindHintTarget() const { return -1; }
};

class Game2DecorHint : public Game2ItemFunctionBase {
 public:
  using Game2ItemFunctionBase::Game2ItemFunctionBase;
  static engine::Routine UseDecorHint(engine::Ref<PuzzleGame2Dialog> self, int forceCount);
};

class Game2Intro : public PuzzleGame2Dialog::InnerGameTool {
 public:
  using InnerGameTool::InnerGameTool;
  // The tutorial's level-entry step: runs until no step runs any more.
  static engine::Routine IntroLevelEntryCompleted(engine::Ref<PuzzleGame2Dialog> self);
  std::vector<engine::RectTransform*> FindHighlights(const std::string&) const { return {}; }
};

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
