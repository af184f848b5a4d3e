// Game2BeginnerPack: the timed beginner-pack entry of the spelling screen, refreshed once a second of
// game time while the screen lives; a tap opens the pack's offer.
#pragma once

#include <memory>

#include "engine/routine/routine.h"
#include "foundation/core/jobs.h"
#include "spelling/screen/puzzle_game2_dialog.h"

class Game2BeginnerPack : public PuzzleGame2Dialog::InnerGameTool {
 public:
  static constexpr const char* kLastPopKey = "LAST_POP_BEGINNER_PACKAGE_TIME";

  using InnerGameTool::InnerGameTool;

  static engine::Routine AsyncInitBeginnerPack(engine::Ref<PuzzleGame2Dialog> self, std::shared_ptr<TaskEntity> task);
  static engine::Routine CheckBeginnerPackEntry(engine::Ref<PuzzleGame2Dialog> self);
  void Refresh();
};
