/*
 * Turns a tutorial step's mask parameter into letter cells, and those cells into the rectangles to
 * lift. LetterMaskHighlights first settles the parameter from the step's finish trigger, then has
 * FindAnswerCells look it up in the level's answers. A lookup that fails is logged and ends in an
 * empty list.
 */
#include "puzzle/boosters/intro_step.h"

#include <set>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "puzzle/model/game_play_data.h"

std::optional<std::vector<LetterCell*>> FindAnswerCells(const GamePlayData& data, std::string word) {
  if (word.empty()) {
    std::vector<LetterCell*> cells;
    // A cell where two answers cross is in both letter lists; the set keeps its first occurrence,
    // so the cells stay in answer order.
    std::set<LetterCell*> seen;
    for (CrossAnswer* a : data.Answers())
      for (LetterCell* c : a->Letters())
        if (seen.insert(c).second) cells.push_back(c);
    return cells;
  }
  // Both placeholders log the same line when the level has no such word.
  const std::vector<std::string>* words = word == "[bonus]"   ? &data.Puzzle.BonusWords
                                          : word == "[extra]" ? &data.Puzzle.Extras
                                                              : nullptr;
  if (words) {
    // With an empty list `word` stays the placeholder and still goes through the answer search
    // below.
    if (words->empty()) engine::Log::Error("this level not extra words");
    else word = words->front();
  }
  for (CrossAnswer* a : data.Answers())
    if (a->Content == word) return a->Letters();
  engine::Log::Error("cant find word in level answers:" + word);
  return std::nullopt;
}

std::vector<engine::RectTransform*> LetterMaskHighlights(VIntroStep& step, const GamePlayData& data) {
  // This writes to the caller's step, so the error line below names the placeholder too.
  if (step.FinishKind() == IntroTrigger::FindExtraWord) step.MaskParam = "[extra]";
  else if (step.FinishKind() == IntroTrigger::FindBonusWord) step.MaskParam = "[bonus]";
  std::vector<engine::RectTransform*> out;
  if (std::optional<std::vector<LetterCell*>> cells = FindAnswerCells(data, step.MaskParam))
    for (LetterCell* cell : *cells)
      if (auto* c = dynamic_cast<engine::Component*>(cell))
        if (auto* rect = dynamic_cast<engine::RectTransform*>(&c->transform())) out.push_back(rect);
  if (out.empty())
    engine::Log::Error("[Intro Error] the intro [" + step.Id + "] mask letter [" + step.MaskParam +
                       "] is cant find in this level");
  return out;
}

void LogChooseLetterMiss(const VIntroStep& step) {
  engine::Log::Error("[Intro Error] the intro [" + step.Id + "] mask choose letter [" + step.MaskParam +
                     "] is cant find in this level");
}
