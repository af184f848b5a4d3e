/*
 * Runs the spelling loop: a tapped letter goes into the first hidden slot, and filling the last
 * slot starts CheckResult, which tries the word as the target, then as an extra word, and
 * otherwise treats it as wrong. ChoosedLetters, Spelled, Hinted and HintMasks in the play data are
 * indexed by slot, so spelling and undoing update the first two together and refresh the mask. The
 * routines are static and hold a Ref to the dialog, because it can disappear during a wait.
 * Changes to the slots are marked dirty so that the retrieve tool saves them.
 */
#include "spelling/screen/game2_spell.h"

#include <algorithm>

#include "engine/anim/animation.h"
#include "engine/assets/scene_file.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "foundation/core/component_util_ext.h"
#include "foundation/core/event_manager.h"
#include "foundation/ports/game_ports.h"
#include "gamedata/record/fly_events.h"
#include "gamedata/tables/prefs_define.h"
#include "puzzle/outcome/puzzle_game_animator.h"
#include "spelling/screen/game2_blasting.h"
#include "spelling/screen/game2_dialog.h"
#include "spelling/screen/game2_retrieve.h"
#include "spelling/screen/game2_small_tools.h"
#include "spelling/screen/game2_video.h"
#include "spelling/screen/grid_letter_view.h"
#include "spelling/screen/letter_hint_mask.h"
#include "spelling/screen/slot_view.h"
#include "ui/audio/audio_manager.h"

namespace {

// A letter missing from the list counts as 0, which ReviewChooseLetter reads as not needed by the
// target.
int CountOf(const std::vector<std::pair<std::string, int>>& counts, const std::string& letter) {
  for (const auto& [l, n] : counts)
    if (l == letter) return n;
  return 0;
}

void Play(const std::string& sound) {
  if (VAudioManager* audio = VAudioManager::Instance()) audio->PlaySound(sound);
}
void LogWordVerification(const std::string& result) {
  Ports::Tracking().LogEvent({.name = "word_verification", .parameters = {{"result", result}}});
}

void MascotFade(PuzzleGame2Dialog& d, PuzzleGameAnimator::EAnimType type, bool force) {
  if (d.GameAnim) d.GameAnim->Fade(type, force);
}

Game2GridLetter* AsView(GridLetter* letter) { return dynamic_cast<Game2GridLetter*>(letter); }

}  // namespace

// Gives null for an index out of range and for an entry that is not a Game2SlotView, so callers
// test the result before using it.
Game2SlotView* Game2Spell::Slot(int index) const {
  Game2PlayData* data = GameData();
  if (!data || index < 0 || static_cast<size_t>(index) >= data->allLetters.size()) return nullptr;
  return dynamic_cast<Game2SlotView*>(data->allLetters[index]);
}

int Game2Spell::SlotCount() const { return GameData() ? static_cast<int>(GameData()->allLetters.size()) : 0; }

void Game2Spell::MarkDirty() { Dialog.ToolRetrieve->MakeDirty(); }

void Game2Spell::OnChooseLetterClick(Game2GridLetter& choose) {
  // A letter that is not shown or has its touch off (blasted, growing back) takes no tap.
  if (!choose.IsAppear() || !choose.TouchEnabled()) return;
  Play("letter_tap");
  // Slots fill from the left: with slots 0 and 1 taken, the next letter goes to slot 2. If no slot
  // is hidden, slot stays -1 and the tap only sounds and interrupts the tips.
  int slot = -1;
  for (int i = 0; i < SlotCount(); ++i)
    if (Slot(i) && Slot(i)->IsHide()) {
      slot = i;
      break;
    }
  if (slot >= 0) {
    Dialog.ToolVideo->HideFreeHintVideo();
    // Touch goes off before the disappear animation, so a second tap on the same letter cannot
    // fill another slot.
    choose.SetTouchEnabled(false);
    choose.Disappear({});
    LetterHintMask* mask = GameData()->HintMasks[slot].Get();
    // The reason has to be chosen before SpellLetter runs, because that call sets the mask to "*"
    // and the comparison with the hinted letter would be lost.
    const RevealReason reason = mask && mask->LetterContent() == choose.Content ? RevealReason::GAME2_HINTACTIVE
                                                                                : RevealReason::GAME2_ACTIVE;
    // With five slots, filling slot 3 gives 4 < 5 and spelling goes on; filling slot 4 gives 5 <
    // 5, which is false, so the word is checked.
    if (slot + 1 < SlotCount()) {
      SpellLetter(reason, slot, choose);
      ShowPrompt(false);
      MarkDirty();
    } else {
      ShowPrompt(true);
      SpellLetter(reason, slot, choose);
      Dialog.StartRoutine(CheckResult(engine::Ref<PuzzleGame2Dialog>(&Dialog)).Named("CheckResult"));
    }
  }
  Dialog.ToolGameTips->Interrupt();
}

void Game2Spell::SpellLetter(RevealReason reason, int slot, Game2GridLetter& letter) {
  Ports::Tutorial().TriggerIntro(IntroTrigger::ChooseLetter, letter.Content);
  Game2PlayData* data = GameData();
  ++data->EffectiveOperation;
  data->ChoosedLetters[slot] = &letter;
  // Stores the letter's index rather than its text, so two copies of the same letter stay
  // distinct. CheckResult uses these indexes to look up AllChooseLetters and rebuild the word.
  data->Spelled[slot] = letter.Index;
  if (Game2SlotView* cell = Slot(slot)) cell->UpdateStateGame2(LetterState::HINT, letter.Content, reason);
  Ports::Tracking().LogFreshSpellLetter(slot + 1, data->LevelId);
  // Only the mask is cleared. Hinted keeps its value, which lets UndoSpellLetter show the hint
  // again.
  if (data->Hinted[slot] != "*")
    if (LetterHintMask* mask = data->HintMasks[slot].Get()) mask->UpdateLetter("*", false);
}

// Empties one slot and returns the letter that was in it, or null if there was none. The letter is
// not put back in the letter area here; ResetAll decides whether it simply reappears or is
// reviewed first.
Game2GridLetter* Game2Spell::UndoSpellLetter(int slot) {
  Game2PlayData* data = GameData();
  Game2GridLetter* letter = AsView(data->ChoosedLetters[slot]);
  if (letter) Ports::Tutorial().TriggerIntro(IntroTrigger::UnChooseLetter, letter->Content);
  data->ChoosedLetters[slot] = nullptr;
  if (Game2SlotView* cell = Slot(slot); cell && !cell->IsHide()) {
    cell->UpdateStateGame2(LetterState::HIDE, "*", RevealReason::GAME2_HIDE);
    cell->ResetPosAndScale();
  }
  data->Spelled[slot] = Game2PlayData::INVAILD_SPELLED_INDEX;
  if (data->Hinted[slot] != "*")
    if (LetterHintMask* mask = data->HintMasks[slot].Get()) mask->UpdateLetter(data->Hinted[slot], false);
  return letter;
}

// Takes back the letters from index to the last slot, so no gap is left in the middle: with five
// slots filled and index 2, slots 2, 3 and 4 are emptied and 0 and 1 stay. A negative index starts
// at 0. With reset false each letter reappears at once; with reset true ReviewChooseLetter decides
// its fate. The result tells whether any letter was taken back.
bool Game2Spell::ResetAll(bool reset, int index) {
  _choosed.clear();
  bool any = false;
  for (int slot = std::max(index, 0); slot < SlotCount(); ++slot) {
    Game2GridLetter* letter = UndoSpellLetter(slot);
    if (!letter) continue;
    any = true;
    _choosed[slot] = letter;
    if (!reset) letter->Appear();
  }
  // The review reads _choosed, so it must run after the loop has collected the letters and before
  // the map is cleared.
  if (reset) ReviewChooseLetter();
  _choosed.clear();
  MarkDirty();
  ShowPrompt(false);
  return any;
}

void Game2Spell::OnLetterViewClick(Game2SlotView& cell) {
  const VIntroStep* step = Ports::Tutorial().RuningStep();
  // While a tutorial step whose Id contains "step2-" is running, letters cannot be taken back.
  if (step && step->Id.find("step2-") != std::string::npos) return;
  // If there was no letter at this slot or to its right, the tap does not count as an operation
  // and leaves the video hint and the tips alone.
  if (!ResetAll(false, cell.Coordinate.first)) return;
  ++GameData()->EffectiveOperation;
  Dialog.ToolVideo->HideFreeHintVideo();
  MarkDirty();
  Dialog.ToolGameTips->Interrupt();
}

// Leaves at most one prompt running, that of the first hidden slot, and firstPause true pauses
// that one too. It reads the current slot states, so call it again after slots change.
void Game2Spell::ShowPrompt(bool firstPause) {
  bool first = true;
  for (int i = 0; i < SlotCount(); ++i) {
    Game2SlotView* cell = Slot(i);
    if (!cell) continue;
    if (cell->IsHide() && first) {
      cell->PausePrompt(firstPause);
      first = false;
    } else {
      cell->PausePrompt(true);
    }
  }
}

void Game2Spell::ReviewChooseLetter() {
  // Counted once before any letter returns, so two returning copies are judged against one count.
  const std::vector<GridLetter*> available = GameData()->GetChooseLettersByStatus(true, ChooseDecor | Blasted, true);
  bool blasted = false;
  for (auto& [slot, letter] : _choosed) {
    const int needed = CountOf(GameData()->TargetWordCharCount, letter->Content);
    const auto& content = letter->Content;
    const auto same = std::count_if(available.begin(), available.end(),
                                    [&content](const GridLetter* g) { return g->Content == content; });
    // If the target needs two E and one is available, 1 < 2 holds and the letter reappears; with
    // two available, 2 < 2 fails and it is blasted. A letter the target does not contain has
    // needed 0 and is blasted whatever the count.
    if (needed > 0 && same < needed) {
      letter->Appear();
      continue;
    }
    // The status and the touch lock are set before the animation starts, so the letter cannot be
    // tapped while it reappears just to be blasted.
    letter->AddStatus(Blasted);
    letter->SetTouchEnabled(false);
    engine::Ref<Game2GridLetter> blast(letter);
    letter->AppearWith([blast] {
      if (Game2GridLetter* l = blast.Get()) l->Disappear(Game2GridLetter::kBlastClip);
    });
    blasted = true;
  }
  // One sound covers the whole group, however many letters were blasted.
  if (blasted) Play("letter_explode");
}

engine::Routine Game2Spell::CheckResult(engine::Ref<PuzzleGame2Dialog> self) {
  PuzzleGame2Dialog* d = self.Get();
  if (!d || !d->GameData) co_return;
  Game2PlayData* data = d->GameData;
  std::string word;
  // Indexes out of range are skipped, so an unfilled slot shortens the word instead of reading
  // outside the list.
  for (int index : data->Spelled)
    if (index >= 0 && static_cast<size_t>(index) < data->AllChooseLetters.size() && data->AllChooseLetters[index])
      word += data->AllChooseLetters[index]->Content;
  // The target is tested before the extras, and this branch ends the routine before the
  // "CheckResult" touch lock, since FinishGame takes its own lock.
  if (word == data->TargetWord()) {
    data->foundWords.push_back(word);
    Play("word_target_2");
    LogWordVerification("answer");
    co_await FinishGame(self, word);
    if ((d = self.Get())) d->ToolRetrieve->MakeDirty();
    co_return;
  }
  d->SetTouchEnabled(false, "CheckResult");
  const bool listed = std::find(data->OriginExtras.begin(), data->OriginExtras.end(), word) != data->OriginExtras.end();
  // An unlisted word never reaches the insert. For a listed one, second is true only when the word
  // is new, so this single test both records the word and separates a first find from a repeat.
  if (listed && data->FoundExtraWords.insert(word).second) {
    LogWordVerification("extra");
    co_await DisplayWholeWordEffect(self, RevealReason::GAME2_EXTRA, word);
    if (!(d = self.Get())) co_return;
    d->ToolSpell->ProcExtra(word);
    // Only a new extra word passes true, so its letters may be blasted; after a repeated or wrong
    // word all letters simply return.
    d->ToolSpell->ResetAll(true, 0);
    d->ToolGameTips->IncreHelpTimes(word);
    d->ToolDialog->TryShowDictBtn();
  } else if (listed) {
    LogWordVerification("repeat");
    Play("word_repeat");
    co_await DisplayWholeWordEffect(self, RevealReason::GAME2_DUP, word);
    if (!(d = self.Get())) co_return;
    d->ToolSpell->ProcDuplicateExtra(word);
    d->ToolSpell->ResetAll(false, 0);
  } else {
    LogWordVerification("wrong");
    Play("word_error_2");
    co_await DisplayWholeWordEffect(self, RevealReason::GAME2_WRONG, word);
    if (!self) co_return;
    co_await ProcessWrongAnswer(self);
    if (!(d = self.Get())) co_return;
    d->ToolSpell->ResetAll(false, 0);
  }
  d->ToolBlasting->TrySetBlastingDisabled();
  // Started as a separate routine rather than awaited, so touch comes back without waiting for the
  // pauses inside the effect.
  d->StartRoutine(DisplayWholeWordEffect(self, RevealReason::GAME2_HIDE, word).Named("DisplayWholeWordEffect"));
  d->SetTouchEnabled(true, "CheckResult");
}

// Applies one state to all slots, then holds it for a fixed time. GAME2_SHOW returns after a
// further pause; the other reasons first fade in the hint masks still in use, and GAME2_EXTRA also
// waits for the tutorial. Callers must look up the dialog again afterwards.
engine::Routine Game2Spell::DisplayWholeWordEffect(engine::Ref<PuzzleGame2Dialog> self, RevealReason reason,
                                                   std::string word) {
  PuzzleGame2Dialog* d = self.Get();
  if (!d || !d->GameData) co_return;
  Game2Spell& spell = *d->ToolSpell;
  for (int i = 0; i < spell.SlotCount(); ++i) {
    Game2SlotView* cell = spell.Slot(i);
    if (!cell) continue;
    switch (reason) {
      case RevealReason::GAME2_EXTRA:
      case RevealReason::GAME2_DUP:
      case RevealReason::GAME2_WRONG: cell->UpdateStateGame2(LetterState::SHOW, cell->Content(), reason); break;
      case RevealReason::GAME2_HIDE: cell->UpdateStateGame2(LetterState::HIDE, "*", reason); break;
      case RevealReason::GAME2_SHOW:
        cell->PausePrompt(true);
        // The text comes from the target and not from the cell, so the slots show the answer
        // whatever they held. This needs one target entry for each slot.
        cell->UpdateStateGame2(LetterState::SHOW, d->GameData->TargetWordCharString[i], reason);
        break;
      default: engine::Log::Error("unknown:" + std::to_string(static_cast<int>(reason))); break;
    }
  }
  co_await engine::WaitSeconds{kWholeWordSeconds};
  if (!(d = self.Get())) co_return;
  if (reason == RevealReason::GAME2_SHOW) {
    co_await engine::WaitSeconds{kSettleSeconds};
    co_return;
  }
  for (const engine::Ref<LetterHintMask>& mask : d->GameData->HintMasks)
    if (mask && !mask->IsHide()) mask->FadeIn(0.1f);
  if (reason == RevealReason::GAME2_EXTRA) {
    ITutorial& tutorial = Ports::Tutorial();
    tutorial.TriggerIntro(IntroTrigger::PreFindExtraWord, word);
    d->ToolSpell->PauseLetterAnim(tutorial.IsRuning());
    // The flag is shared because the tutorial callback and this waiting routine both use it, and
    // either may outlast the other.
    auto resumed = std::make_shared<bool>(false);
    tutorial.AfterRuningIntro(d, [self, resumed] {
      *resumed = true;
      if (PuzzleGame2Dialog* live = self.Get()) live->ToolSpell->PauseLetterAnim(false);
    });
    engine::WaitUntil intro([resumed] { return *resumed; });
    co_await intro;
    if (!self) co_return;
  }
  co_await engine::WaitSeconds{kSettleSeconds};
}

void Game2Spell::PauseLetterAnim(bool pause) {
  // A running tutorial step holds the slots' clips where they are; they go on from there afterwards.
  // The prompts are not clips of the cell and keep their own state.
  const float speed = pause ? 0.f : 1.f;
  for (int i = 0; i < SlotCount(); ++i) {
    Game2SlotView* cell = Slot(i);
    engine::Animation* anim = cell ? cell->gameObject().GetComponent<engine::Animation>() : nullptr;
    if (!anim) continue;
    for (const engine::AnimationClip& clip : anim->Clips())
      if (engine::Animation::State* state = anim->GetState(clip.name)) state->speed = speed;
  }
}

void Game2Spell::ProcExtra(const std::string& word) {
  Game2View* v = View();
  engine::GameObject* holder = v && v->extraBtnObj ? v->extraBtnObj->Parent() : nullptr;
  // Runs while the button's holder is inactive or the stored status is 0. It sets the status to 1
  // and activates the holder, so later words skip the appear animation.
  if ((holder && !holder->ActiveSelf()) || PrefsDefine::ExtraWordStatus.Value() == 0) {
    PrefsDefine::ExtraWordStatus.SetValue(1);
    if (holder) holder->SetActive(true);
    if (v && v->extraBtnObj) ComponentUtilExt::PlayObjectAnimation(&Dialog, v->extraBtnObj.Get(), "game_tishici_chuxian", nullptr);
  }
  // Arms the quiet first repeat: ProcDuplicateExtra looks for this entry before it shows a tip.
  IsFirstDuplicateWord[word] = true;
  Dialog.StartRoutine(ProcessExtraAnswer(engine::Ref<PuzzleGame2Dialog>(&Dialog)).Named("ProcessExtraAnswer"));
  engine::GameObject* dictHolder = v && v->dictBtn ? v->dictBtn->gameObject().Parent() : nullptr;
  // The dictionary button waits for an entry in foundWords, and a holder that is already active is
  // not animated again.
  if (dictHolder && !dictHolder->ActiveSelf() && !GameData()->foundWords.empty()) {
    dictHolder->SetActive(true);
    ComponentUtilExt::PlayObjectAnimation(&Dialog, &v->dictBtn->gameObject(), "game_dictionary_appear", nullptr);
  }
}

engine::Routine Game2Spell::ProcessExtraAnswer(engine::Ref<PuzzleGame2Dialog> self) {
  PuzzleGame2Dialog* d = self.Get();
  Game2View* v = d ? d->View() : nullptr;
  if (!v) co_return;
  MascotFade(*d, PuzzleGameAnimator::EAnimType::Success, true);
  engine::Ref<engine::GameObject> copy;
  if (v->randomHintParticle && v->displayArea) {
    engine::GameObject* fx = engine::Instantiate(*v->randomHintParticle, &d->gameObject());
    fx->SetActive(true);
    fx->transform().SetPosition(v->displayArea->Position());
    fx->transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    copy = fx;
  }
  ComponentUtilExt::Delay(d, 0, [self, copy] {
    PuzzleGame2Dialog* live = self.Get();
    Game2View* view = live ? live->View() : nullptr;
    Play("word_extra_2");
    if (!view || !copy || !view->extraBtn) return;
    engine::Ref<engine::GameObject> fx = copy;
    VEventManager::Instance()->Send(GameEvents::FlyObjects::Create(
        [fx] { return fx.Get(); }, [](engine::GameObject*) {}, fx->transform().Position(),
        view->extraBtn->transform().Position(), nullptr, nullptr, 1, kExtraFlySeconds, 0, FlyCurveType::Bezier, {}, 1, 5));
    ComponentUtilExt::Delay(live, kExtraFlySeconds, [fx] {
      if (engine::GameObject* o = fx.Get()) engine::Destroy(o);
    });
  });
  // Waits the flight time plus 0.01 s, so the button's clip is timed to follow the arrival of the
  // flying effect.
  co_await engine::WaitSeconds{kExtraFlySeconds + 0.01f};
  if (!(d = self.Get()) || !(v = d->View())) co_return;
  if (v->extraBtnObj) ComponentUtilExt::PlayObjectAnimation(d, v->extraBtnObj.Get(), "game_tishici_get", nullptr);
  co_await engine::WaitSeconds{1};
}

void Game2Spell::ProcDuplicateExtra(const std::string& word) {
  if (Game2View* v = View(); v && v->extraBtnObj)
    ComponentUtilExt::PlayObjectAnimation(&Dialog, v->extraBtnObj.Get(), "game_tishici", nullptr);
  // The first repeat finds true, turns it to false and returns; the second finds false and shows
  // the tip. A word with no entry, such as one that was in FoundExtraWords without passing through
  // ProcExtra here, gets the tip at its first repeat.
  auto first = IsFirstDuplicateWord.find(word);
  if (first != IsFirstDuplicateWord.end() && first->second) {
    first->second = false;  // the first repeat of a word found on this screen passes quietly
    return;
  }
  Dialog.ToolDialog->ShowTip("TID_CODE_EXTRA_WORD_REPEAT");
}

engine::Routine Game2Spell::ProcessWrongAnswer(engine::Ref<PuzzleGame2Dialog> self) {
  if (PuzzleGame2Dialog* d = self.Get()) MascotFade(*d, PuzzleGameAnimator::EAnimType::Failure, false);
  co_await engine::NextFrame{};
}

engine::Routine Game2Spell::FinishGame(engine::Ref<PuzzleGame2Dialog> self, std::string word) {
  PuzzleGame2Dialog* d = self.Get();
  if (!d || !d->GameData) co_return;
  d->SetTouchEnabled(false, "FinishGame");
  // The masks are blanked before the answer is shown, and they stay so because the GAME2_SHOW
  // effect returns before the step that fades masks in.
  for (const engine::Ref<LetterHintMask>& mask : d->GameData->HintMasks)
    if (mask) mask->UpdateLetter("*", false);
  co_await DisplayWholeWordEffect(self, RevealReason::GAME2_SHOW, word);
  if (!(d = self.Get())) co_return;
  // The praise runs on its own, so GameClear below does not wait for it to end.
  d->StartRoutine(Game2Dialog::ShowPraiseWord(self).Named("ShowPraiseWord"));
  d->ToolDialog->TryShowDictBtn();
  d->SetTouchEnabled(true, "FinishGame");
  d->GameClear(0);
}
