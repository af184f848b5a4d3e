// PuzzleGameDialog: the crossword level screen "Game_Dialog" (board, letter wheel, strip, boosters),
// with its start-up chain, touch lock, save loop, gestures and exit. DailyGameDialog (the daily
// screen, registered under the same name) derives it; PuzzleGame2Dialog is the spelling screen.
#pragma once

#include <memory>
#include <string>

#include "puzzle/screen/puzzle_game_view.h"
#include "ui/stack/game_view_dialog_base.h"

class PuzzleGameDialog : public GameViewDialogBase<PuzzleGameView> {
 public:
  static constexpr const char* kAssetName = "Game_Dialog";
};

// The daily screen and the spelling screen, until their owners build them.
class DailyGameDialog : public PuzzleGameDialog {};
class PuzzleGame2Dialog : public GameViewDialogBase<PuzzleGameView> {};
