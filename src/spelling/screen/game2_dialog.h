// Game2Dialog: what shows on or leaves from the spelling screen as a whole: the praise word, the
// dictionary and extra-words buttons, toasts, the exit clip, the wait that ends a cleared level with
// the extra words' coin fly, the press feedback of grid letters and the debug hooks.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "puzzle/model/praise_words.h"
#include "spelling/screen/event_trigger.h"
#include "spelling/screen/puzzle_game2_dialog.h"

class Game2GridLetter;

class Game2Dialog : public PuzzleGame2Dialog::InnerGameTool {
 public:
  static constexpr float kPressScale = 1.25f;
  static constexpr float kPressSeconds = 0.1f;
  static constexpr float kCoinFlySeconds = 0.65f;
  static constexpr int kMaxCoinIcons = 5;

  explicit Game2Dialog(PuzzleGame2Dialog& dialog);

  static engine::Color GetColor(int) { return engine::Color{1, 1, 1, 1}; }
  static engine::Routine ShowPraiseWord(engine::Ref<PuzzleGame2Dialog> self);
  bool DictButtonOpen() const;
  void TryShowDictBtn();
  void OnShowDictDialog();
  void OnShowExtraDialog();
  void PlayExitAnim();
  static engine::Routine WaitLevelClear(engine::Ref<PuzzleGame2Dialog> self, float delay);
  void ShowTip(const std::string& textId);
  void ItemUsedToFish();
  void OnChooseLetterPointerDown(Game2GridLetter& letter, EventTriggerType type);
  void InitEvnet();
  // The debug panel's "answer" line: the target, an empty line, then the extras in lines of three.
  std::string AnswerLine() const;

  bool exitAnimPlayed = false;
  bool showAnimPlayed = true;
  std::unique_ptr<PraiseWordsPicker> praiseWord;
  std::vector<std::string> temp;

 private:
  bool flying_ = false;
};

// Eleven points of a quadratic Bezier flight from start to end through a control point.
std::vector<engine::Vector3> FlyPath(engine::Vector3 start, engine::Vector3 end, engine::Vector3 control);
