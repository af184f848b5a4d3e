/*
 * Runs one spelling round: a tap on a grid letter fills the first empty slot, and the tap that
 * fills the last one makes CheckResult judge the word on the spot. A row that is not the target is
 * emptied again through ResetAll, so spelling starts over at slot 0. The letters, cells and
 * spelled indices live in data_, while sounds and dirty marks go out through optional host
 * callbacks. Once FinishGame sets cleared_, both tap handlers ignore input.
 */
#include "spelling/spell/game2_spell.h"

#include <algorithm>

namespace {

int CountOf(const std::vector<std::pair<std::string, int>>& counts, const std::string& letter) {
  for (const auto& [l, n] : counts)
    if (l == letter) return n;
  return 0;
}

}  // namespace

std::vector<LetterCell*> Game2Spell::Slots() const {
  CrossAnswer* target = data_.TargetAnswer();
  return target ? target->Letters() : std::vector<LetterCell*>{};
}

void Game2Spell::Play(const std::string& sound) const {
  if (host_.playSound) host_.playSound(sound);
}

void Game2Spell::MarkDirty() const {
  if (host_.markDirty) host_.markDirty();
}

int Game2Spell::PromptSlot() const {
  const std::vector<LetterCell*> slots = Slots();
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i]->IsHide()) return static_cast<int>(i);
  return -1;
}

std::string Game2Spell::MaskLetter(int slot) const {
  const std::vector<LetterCell*> slots = Slots();
  if (slot < 0 || static_cast<size_t>(slot) >= slots.size() || static_cast<size_t>(slot) >= data_.Hinted.size())
    return "*";
  return slots[slot]->IsHide() ? data_.Hinted[slot] : "*";
}

void Game2Spell::OnChooseLetterClick(GridLetter& choose) {
  // A letter that is not shown or is blasted has its touch off.
  if (cleared_ || !choose.IsAppear() || choose.AnyOverlay(Blasted)) return;
  Play("letter_tap");
  const int slot = PromptSlot();
  if (slot < 0) return;
  // The reason must be worked out before SpellLetter runs: MaskLetter answers "*" as soon as the
  // slot is filled, and a hinted letter would no longer match.
  const RevealReason reason =
      MaskLetter(slot) == choose.Content ? RevealReason::GAME2_HINTACTIVE : RevealReason::GAME2_ACTIVE;
  choose.DisappearImme();
  SpellLetter(reason, slot, choose);
  if (PromptSlot() >= 0) {
    MarkDirty();
    return;
  }
  CheckResult();
}

void Game2Spell::SpellLetter(RevealReason reason, int slot, GridLetter& letter) {
  ++data_.EffectiveOperation;
  data_.ChoosedLetters[slot] = &letter;
  data_.Spelled[slot] = letter.Index;
  Slots()[slot]->UpdateStateGame2(LetterState::HINT, letter.Content, reason);
}

// Empties one slot and hands back its grid letter, or null if it held none; showing the letter
// again is left to the caller. The slot must lie within the row, since it indexes the arrays
// directly.
GridLetter* Game2Spell::UndoSpellLetter(int slot) {
  GridLetter* letter = data_.ChoosedLetters[slot];
  data_.ChoosedLetters[slot] = nullptr;
  LetterCell* cell = Slots()[slot];
  if (!cell->IsHide()) cell->UpdateStateGame2(LetterState::HIDE, "*", RevealReason::GAME2_HIDE);
  data_.Spelled[slot] = Game2PlayData::INVAILD_SPELLED_INDEX;
  return letter;
}

bool Game2Spell::ResetAll(bool reset, int index) {
  _choosed.clear();
  bool any = false;
  const int count = static_cast<int>(Slots().size());
  for (int slot = std::max(index, 0); slot < count; ++slot) {
    GridLetter* letter = UndoSpellLetter(slot);
    if (!letter) continue;
    any = true;
    _choosed[slot] = letter;
    if (!reset) letter->Appear();
  }
  if (reset) ReviewChooseLetter();
  _choosed.clear();
  MarkDirty();
  return any;
}

void Game2Spell::OnLetterViewClick(LetterCell& slot) {
  if (cleared_) return;
  if (host_.runningStep && host_.runningStep().find("step2-") != std::string::npos) return;
  // Coordinate.first serves as the slot number: in a row holding C, A, T a tap on slot 1 returns A
  // and T and leaves C. A tap that frees no letter is not counted as an operation.
  if (!ResetAll(false, slot.Coordinate.first)) return;
  ++data_.EffectiveOperation;
  MarkDirty();
}

void Game2Spell::ReviewChooseLetter() {
  // Counted once before any letter returns, so two returning copies are judged against one count.
  const std::vector<GridLetter*> available = data_.GetChooseLettersByStatus(true, ChooseDecor | Blasted, true);
  bool blasted = false;
  for (auto& [slot, letter] : _choosed) {
    const int needed = CountOf(data_.TargetWordCharCount, letter->Content);
    const auto same = std::count_if(available.begin(), available.end(),
                                    [&](const GridLetter* g) { return g->Content == letter->Content; });
    letter->Appear();
    // The letter stays in the grid only if the target needs it and too few copies were counted.
    // With 2 needed and 1 counted it stays; with 2 counted, or 0 needed, it is blasted.
    if (needed > 0 && same < needed) continue;
    letter->SetStatus(letter->OverlayStatus() | Blasted);
    letter->DisappearImme();  // after its blast clip
    blasted = true;
  }
  if (blasted) Play("letter_explode");
}

void Game2Spell::DisplayWholeWord(RevealReason reason) {
  const std::vector<LetterCell*> slots = Slots();
  for (size_t i = 0; i < slots.size(); ++i) {
    const std::string letter = reason == RevealReason::GAME2_SHOW ? data_.TargetWordCharString[i] : slots[i]->Content();
    slots[i]->UpdateStateGame2(LetterState::SHOW, letter, reason);
  }
}

void Game2Spell::CheckResult() {
  std::string word;
  for (int index : data_.Spelled)
    if (index >= 0 && static_cast<size_t>(index) < data_.AllChooseLetters.size()) word += data_.AllChooseLetters[index]->Content;
  if (word == data_.TargetWord()) {
    lastOutcome_ = SpellOutcome::TARGET;
    data_.foundWords.push_back(word);
    Play("word_target_2");
    DisplayWholeWord(RevealReason::GAME2_SHOW);
    FinishGame();
    return;
  }
  const bool listed = std::find(data_.OriginExtras.begin(), data_.OriginExtras.end(), word) != data_.OriginExtras.end();
  // The insert is reached only for a listed word, and its second is true only the first time, so
  // one expression both records the word and tells new from repeated.
  if (listed && data_.FoundExtraWords.insert(word).second) {
    lastOutcome_ = SpellOutcome::EXTRA;
    // The row must be shown before ResetAll, because DisplayWholeWord reads the letters from the
    // cells and the undo replaces them with "*".
    DisplayWholeWord(RevealReason::GAME2_EXTRA);
    IsFirstDuplicateWord[word] = true;
    Play("word_extra_2");
    ResetAll(true, 0);
  } else if (listed) {
    lastOutcome_ = SpellOutcome::DUPLICATE;
    Play("word_repeat");
    DisplayWholeWord(RevealReason::GAME2_DUP);
    ProcDuplicateExtra(word);
    ResetAll(false, 0);
  } else {
    lastOutcome_ = SpellOutcome::WRONG;
    Play("word_error_2");
    DisplayWholeWord(RevealReason::GAME2_WRONG);
    ResetAll(false, 0);
  }
}

void Game2Spell::ProcDuplicateExtra(const std::string& word) {
  auto first = IsFirstDuplicateWord.find(word);
  // A repeated word with no entry in the map, such as one that was in FoundExtraWords before this
  // object existed, gets the tip at once.
  if (first != IsFirstDuplicateWord.end() && first->second) {
    first->second = false;  // the first repeat of a word found on this screen passes quietly
    return;
  }
  if (host_.showTip) host_.showTip("TID_CODE_EXTRA_WORD_REPEAT");
}

void Game2Spell::FinishGame() {
  cleared_ = true;
  // Three extra words pay 3 coins, a replay pays 0. The sum is taken before OnLevelClear, so
  // nothing that call changes can alter it.
  const int coins = data_.IsReplay() ? 0 : static_cast<int>(data_.FoundExtraWords.size());
  data_.OnLevelClear();
  if (host_.levelCleared) host_.levelCleared(coins);
}
