// Judging the word a gesture linked, and what the screen does for each result. The state part of a
// right word (its cells shown, completed answers collected) and of an extra word (remembered, saved)
// happens here; the screen's look and sound reactions are the hooks, which the answer outcomes fill.
#pragma once

#include <string>

#include "puzzle/model/game_play_data.h"

class WordCheckHooks {
 public:
  virtual ~WordCheckHooks() = default;
  virtual void ClearLinked() {}
  virtual void UpdateLinkedDisplay() {}
  virtual void HideGuide() {}
  virtual void ResumeGuide() {}
  virtual void HideFreeHintVideo() {}
  // A screen whose right-answer routine shows the cells as its letters land applies the answer itself.
  virtual bool AppliesAnswersItself() const { return false; }
  virtual void ProcessRightAnswer(CrossAnswer& answer) {}
  virtual void ProcessDuplicateAnswer(CrossAnswer* answer) {}
  virtual void ProcessWrongAnswer() {}
  // An extra word: the screen shows the extra-words button the first time ("__ExtraWordStatus").
  virtual void RevealExtraButton() {}
  virtual void ProcessExtraAnswer(const std::string& word) {}
  virtual void ProcessDuplicateExtraAnswer() {}
  // "game_tishici" on the extra-words button.
  virtual void ShakeExtraButton() {}
  virtual void ShowTip(const std::string& textId, int number) {}
  virtual void MarkDirty() {}
};

// Judges `word` (lower case) with the tutorial's forced word, if any, and dispatches.
LinkResult CheckLinkedWord(GamePlayData& data, const std::string& word, const std::string& guideForceAnswer,
                           WordCheckHooks& hooks);

// The state half of a right answer: the answer's cells shown at once, completed answers collected.
void ApplyAnswer(GamePlayData& data, CrossAnswer& answer);
