// The spelling screen's small tools, and the headers of the booster, decoration, tips and tutorial
// tools the screen makes.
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
#include "spelling/boosters/game2_tips.h"
#include "spelling/screen/puzzle_game2_dialog.h"

class Game2EditorRuntime : public PuzzleGame2Dialog::InnerGameTool {
 public:
  using InnerGameTool::InnerGameTool;
};
