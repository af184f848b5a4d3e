// Game2Dialog: what shows on or leaves from the spelling screen as a whole: the praise word, the
// dictionary and extra-words buttons, toasts, the exit clip, the wait that ends a cleared level with
// the extra words' coin fly, the press feedback of grid letters, the decoration overlays of grid
// letters and the debug hooks.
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
class OverlayObject;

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

  // Decoration overlays
  // The letter's overlay of kind `overlay`, attached (a held one, else `exists`, else a new one) when
  // the letter carries every bit of it; null otherwise.
  OverlayObject* LoadOverlay(Game2GridLetter& target, int overlay, OverlayObject* exists);
  // A butterfly from the decoration booster's pool, for the two decoration kinds of a play that has
  // decoration hints; null otherwise.
  OverlayObject* LoadOverlay(int overlay);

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
