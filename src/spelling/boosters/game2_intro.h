// Game2Intro: the spelling screen's side of the tutorial. At the end of the set-up it announces the
// level entry and the unlocked boosters and prepares the steps about the free-hint video ("step23"),
// the decoration booster ("step25") and blasting ("step28"); it answers which rectangles a step
// highlights.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "puzzle/boosters/intro_step.h"
#include "spelling/screen/puzzle_game2_dialog.h"

class LetterCell;
class GridLetter;

class Game2Intro : public PuzzleGame2Dialog::InnerGameTool {
 public:
  using InnerGameTool::InnerGameTool;

  static engine::Routine IntroLevelEntryCompleted(engine::Ref<PuzzleGame2Dialog> self);
  void TriggerBoosterUnlock();
  static engine::Routine IntroDecorHint(engine::Ref<PuzzleGame2Dialog> self);
  std::vector<engine::RectTransform*> FindHighlights(VIntroStep& step);
  // The cells of the answer spelling `word` ("[extra]"/"[bonus]": the level's first such word; empty:
  // every answer's cells); none when no answer spells it.
  std::optional<std::vector<LetterCell*>> FindLetters(std::string word);
  std::vector<GridLetter*> FindChooseLetters(const std::string& text);

  // The free-hint video's tips around "step23".
  void OnIntroDialogWillInit(const std::string& step);
  void OnIntroStepFinished(const std::string& step);

 private:
  bool FreeHintShown() const;
};
