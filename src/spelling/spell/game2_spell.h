// Game2Spell: moves letters between the spelling grid and the slot row and judges a full row. The
// target word clears the level; a new extra word is collected and blasts the letters it used that the
// target cannot use; a repeated extra word or any other word goes back to the grid.
// The screen supplies sounds, toasts, the dirty mark and the clear through Host; the effects' clips
// and waits belong to the screen, so every judgement here settles at once.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "spelling/model/game2_play_data.h"

enum class SpellOutcome { NONE, TARGET, EXTRA, DUPLICATE, WRONG };

class Game2Spell {
 public:
  struct Host {
    std::function<void(const std::string& sound)> playSound;
    std::function<void(const std::string& textId)> showTip;
    std::function<void()> markDirty;
    // The id of the running tutorial step, empty when none runs.
    std::function<std::string()> runningStep;
    // The level is cleared; `coins` is what the extra words pay (none on a replay).
    std::function<void(int coins)> levelCleared;
  };

  Game2Spell(Game2PlayData& data, Host host) : data_(data), host_(std::move(host)) {}

  // Taps
  void OnChooseLetterClick(GridLetter& choose);
  void OnLetterViewClick(LetterCell& slot);

  // Takes the letters of slot `index` and of every later slot out; true if any slot held one. With
  // `reset` the letters are judged by ReviewChooseLetter, else they reappear in the grid.
  bool ResetAll(bool reset, int index);

  // The slot whose prompt runs: the first empty one, -1 when the row is full.
  int PromptSlot() const;
  // What the slot's hint mask shows: its hinted letter while the slot is empty, else "*".
  std::string MaskLetter(int slot) const;

  SpellOutcome LastOutcome() const { return lastOutcome_; }
  bool Cleared() const { return cleared_; }

 private:
  std::vector<LetterCell*> Slots() const;
  void SpellLetter(RevealReason reason, int slot, GridLetter& letter);
  GridLetter* UndoSpellLetter(int slot);
  void CheckResult();
  void DisplayWholeWord(RevealReason reason);
  void ProcDuplicateExtra(const std::string& word);
  void ReviewChooseLetter();
  void FinishGame();
  void Play(const std::string& sound) const;
  void MarkDirty() const;

  Game2PlayData& data_;
  Host host_;
  // A word found as a new extra word on this screen is entered with true; its first repeat sets false.
  std::map<std::string, bool> IsFirstDuplicateWord;
  std::map<int, GridLetter*> _choosed;  // scratch of one ResetAll
  SpellOutcome lastOutcome_ = SpellOutcome::NONE;
  bool cleared_ = false;
};
