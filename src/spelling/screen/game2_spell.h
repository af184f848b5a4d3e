// Game2Spell: moves letters between the letter grid and the slot row and judges a full row. The target
// word clears the level; a new extra word of the target's length is collected and blasts the letters
// it used that the target cannot use; a repeated extra word or any other word goes back to the grid.
#pragma once

#include <map>
#include <string>

#include "engine/routine/routine.h"
#include "spelling/screen/puzzle_game2_dialog.h"

class Game2GridLetter;
class Game2SlotView;

class Game2Spell : public PuzzleGame2Dialog::InnerGameTool {
 public:
  static constexpr float kWholeWordSeconds = 0.8f;
  static constexpr float kSettleSeconds = 0.1f;
  static constexpr float kExtraFlySeconds = 0.8f;

  using InnerGameTool::InnerGameTool;

  // Taps
  void OnChooseLetterClick(Game2GridLetter& choose);
  void OnLetterViewClick(Game2SlotView& cell);

  // Takes the letters of slot `index` and of every later slot out; true if any slot held one. With
  // `reset` the letters are judged by ReviewChooseLetter, else they reappear in the grid.
  bool ResetAll(bool reset, int index);
  // The first empty slot's prompt runs unless `firstPause`; every other prompt is paused.
  void ShowPrompt(bool firstPause);
  // Ends the level: the row shows the target, praise, then the clear. `word` may be empty (hints).
  static engine::Routine FinishGame(engine::Ref<PuzzleGame2Dialog> self, std::string word);
  // Every clip of every slot cell stands still (speed 0) or runs again (speed 1) from where it stood.
  void PauseLetterAnim(bool pause);

 private:
  Game2SlotView* Slot(int index) const;
  int SlotCount() const;
  void SpellLetter(RevealReason reason, int slot, Game2GridLetter& letter);
  Game2GridLetter* UndoSpellLetter(int slot);
  void ReviewChooseLetter();
  void ProcExtra(const std::string& word);
  void ProcDuplicateExtra(const std::string& word);
  void MarkDirty();

  static engine::Routine CheckResult(engine::Ref<PuzzleGame2Dialog> self);
  static engine::Routine DisplayWholeWordEffect(engine::Ref<PuzzleGame2Dialog> self, RevealReason reason,
                                                std::string word);
  static engine::Routine ProcessExtraAnswer(engine::Ref<PuzzleGame2Dialog> self);
  static engine::Routine ProcessWrongAnswer(engine::Ref<PuzzleGame2Dialog> self);

  // A word found as a new extra word on this screen is entered with true; its first repeat sets false.
  std::map<std::string, bool> IsFirstDuplicateWord;
  std::map<int, Game2GridLetter*> _choosed;  // scratch of one ResetAll
};
