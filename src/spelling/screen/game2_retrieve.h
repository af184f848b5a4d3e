// Game2Retrieve: restores the level's snapshot onto the play state and the built areas when the screen
// opens, and writes it back while the level is played: at most once a second of real time while
// something changed, once more on leaving, never while nothing changed.
#pragma once

#include "engine/routine/routine.h"
#include "spelling/screen/puzzle_game2_dialog.h"

class Game2Retrieve : public PuzzleGame2Dialog::InnerGameTool {
 public:
  static constexpr float kSaveIntervalRealSeconds = 1;

  using InnerGameTool::InnerGameTool;

  // Opening
  void TryRetrieve();
  void RetrieveDisplayArea();
  void RetrieveChooseArea();
  bool Retrieve() const { return retrieve_; }

  // Saving
  void StartSave();
  void Stop();
  void ForceSave();
  void MakeDirty() { dirty = true; }
  bool IsDirty() const { return dirty; }
  int Writes() const { return writes_; }

  bool dirty = false;

 private:
  static engine::Routine SaveLoop(engine::Ref<PuzzleGame2Dialog> self);

  bool retrieve_ = false;
  int writes_ = 0;
  engine::RoutineHandle loop_;
};
