/*
 * Judges a linked word and turns the verdict into screen actions. GamePlayData decides the result,
 * and CheckLinkedWord passes it on through the hooks. A right answer takes its own path and
 * returns early; the other results first resume the guide and clear the linked letters, then
 * branch.
 */
#include "puzzle/screen/word_check.h"

#include "foundation/core/event_manager.h"
#include "foundation/ports/game_ports.h"
#include "puzzle/model/game_events.h"

void ApplyAnswer(GamePlayData& data, CrossAnswer& answer) {
  const auto& cells = answer.Letters();
  for (size_t i = 0; i < cells.size() && i < answer.Content.size(); ++i) {
    LetterCell* cell = cells[i];
    // A cell already showing, for instance through a crossing word, keeps its state and is only
    // synced.
    if (cell->IsHide()) cell->UpdateState(LetterState::SHOW, answer.Content.substr(i, 1), true, RevealReason::SPELL);
    cell->SyncState();
  }
  // RefreshAnswers needs both variables, but their values are not used here.
  int left = 0;
  CrossAnswer* last = nullptr;
  data.RefreshAnswers(left, last);
}

LinkResult CheckLinkedWord(GamePlayData& data, const std::string& word, const std::string& guideForceAnswer,
                           WordCheckHooks& hooks) {
  CrossAnswer* answer = nullptr;
  LinkResult result = data.CheckAnswer(word, answer, guideForceAnswer);
  const bool forced = !guideForceAnswer.empty();
  if (result == LinkResult::RIGHT && answer) {
    hooks.HideGuide();
    hooks.ClearLinked();
    // The cells are revealed before ProcessRightAnswer, so that hook finds them showing, unless
    // the screen applies answers itself.
    if (!hooks.AppliesAnswersItself()) ApplyAnswer(data, *answer);
    hooks.ProcessRightAnswer(*answer);
    hooks.MarkDirty();
    // A single letter leaves the free hint offer in place.
    if (word.size() > 1) hooks.HideFreeHintVideo();
    return result;
  }
  // The forced word linked but judged otherwise (found already): the tutorial hears it again with the
  // linked word itself, since no answer may have been judged.
  if (forced && word == guideForceAnswer) {
    VEventManager::Instance()->Send(GameEvents::FindRightWordInGame::Create(&data, word, false));
    Ports::Tutorial().TriggerIntro(IntroTrigger::FindRightWord, word);
  }
  hooks.ResumeGuide();
  hooks.ClearLinked();
  switch (result) {
    case LinkResult::DUPLICATE:
      hooks.ProcessDuplicateAnswer(answer);
      break;
    case LinkResult::WRONG:
      hooks.ProcessWrongAnswer();
      break;
    case LinkResult::EXTRA:
      hooks.RevealExtraButton();
      data.RememberExtraWord(word);
      hooks.ProcessExtraAnswer(word);
      hooks.MarkDirty();
      break;
    case LinkResult::DUPLICATE_EXTRA:
      hooks.ProcessDuplicateExtraAnswer();
      hooks.ShakeExtraButton();
      // The shake answers each repeat, the tip only when the data says it is due.
      if (data.IsRepeatTipDue(word)) hooks.ShowTip("TID_CODE_EXTRA_WORD_REPEAT", 0);
      break;
    case LinkResult::INVALID_LENGTH:
      hooks.UpdateLinkedDisplay();
      hooks.ShakeExtraButton();
      hooks.ShowTip("TID_CODE_WORD_LENGTH_ERR", static_cast<int>(word.size()));
      break;
    default:
      // RIGHT without an answer also ends here, as the early path needs both.
      hooks.UpdateLinkedDisplay();
      break;
  }
  if (word.size() > 1) hooks.HideFreeHintVideo();
  return result;
}
