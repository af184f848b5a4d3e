// The level screens' snapshot writing: a change marks the play dirty, and the save loop (at most once
// a second of real time) and the leaving screen write it only then. A failed write stays dirty, so
// the next turn of the loop tries again.
#pragma once

#include "puzzle/model/game_play_data.h"

class PlaySnapshotSaver {
 public:
  void MakeDirty() { dirty = true; }
  // True when a snapshot was written now.
  bool ForceSave(GamePlayData& data) {
    if (!dirty) return false;
    dirty = !data.WriteSnapshot();
    return !dirty;
  }

  bool dirty = false;
};
