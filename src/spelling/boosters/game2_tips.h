// Game2Tips: help for an idle player of a spelling level. After GameTipsCd seconds without an action
// it points at an extra word the player could still spell from the free grid letters (its letters
// swing one after another), otherwise it reminds of the blasting button, otherwise of the hint
// button. Extra-word tips per level are limited by the player's level. The check loop and the tip
// display run on the screen and end with it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/routine/routine.h"
#include "spelling/screen/puzzle_game2_dialog.h"

class BoosterBtn;
class Game2GridLetter;
class GridLetter;

class Game2Tips : public PuzzleGame2Dialog::InnerGameTool {
 public:
  static constexpr float kSwingSeconds = 0.4f;

  using InnerGameTool::InnerGameTool;

  void Init();
  void Dispose();
  void Interrupt();
  void IncreHelpTimes(const std::string& word);
  void StopRemindEffect(BoosterBtn* button);

  bool HaveHelpTimes() const;
  static bool HaveDiffLetter(const std::string& target, const std::string& word);
  // True when `word` cannot be laid from the shown letters without any status; fills `tipLetters`.
  bool HaveBlastedLetter(const std::string& word, std::vector<GridLetter*>& tipLetters) const;
  void TryToTriggerHelpAction();
  bool TryToHintExtraWord();
  bool TryToRemindBlasting();
  bool TryToRemindHint();
  void PlayRemindEffect(BoosterBtn* button);

  std::optional<std::string> TipsWord;
  bool TipShowing() const { return display_.IsRunning(); }
  const std::string& LastRemindClip() const { return lastRemindClip_; }
  int Interrupts() const { return interrupts_; }
  bool Disposed() const { return !needHelp_; }

 private:
  static engine::Routine StartToCheck(engine::Ref<PuzzleGame2Dialog> self);
  static engine::Routine ShowTips(engine::Ref<PuzzleGame2Dialog> self, std::vector<engine::Ref<Game2GridLetter>> letters);
  static engine::Routine Swing(engine::Ref<Game2GridLetter> letter);

  bool needHelp_ = false;
  double lastTime_ = 0;
  engine::RoutineHandle loop_, display_;
  std::string lastRemindClip_;
  int interrupts_ = 0;
};
