// Game2ItemFunctionBase: the base of the spelling screen's booster tools. It decides whether a booster
// may be used now, takes its cost (an owned item first, else coins) and answers a tap on a locked
// booster with its how-to-play page.
#pragma once

#include "gamedata/tables/item_type.h"
#include "spelling/screen/puzzle_game2_dialog.h"

class Game2ItemFunctionBase : public PuzzleGame2Dialog::InnerGameTool {
 public:
  using InnerGameTool::InnerGameTool;

  // True for a free row, an owned item or enough coins on a coin row; otherwise offers the booster
  // (GameEvents::OnCanUseItem) and answers false.
  bool CanUseItem(ItemType type);
  // An owned item is taken, else a coin row's price is paid; a free row never takes coins. Every
  // paid use is counted on the play state.
  void ConsumeItem(ItemType type);
  // A tap on a booster that is still locked: its how-to-play page, except on level 1.
  void OnLockedBoosterClicked(ItemType kind);
  int LockedIntroPushes() const { return lockedIntroPushes_; }

 private:
  int lockedIntroPushes_ = 0;
};
