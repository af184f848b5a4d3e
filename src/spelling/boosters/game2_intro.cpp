/*
 * Connects the spelling screen to the tutorial. On level entry it first listens for tutorial
 * events, then waits for a possible blasting gift, announces unlocked boosters and at last
 * triggers the entry steps; this order matters because each part prepares the next. A second
 * routine holds back the decoration booster until its own step is over. The lookups at the end
 * turn a step's text into letters or rectangles on the screen.
 */
#include "spelling/boosters/game2_intro.h"

#include "engine/anim/animation.h"
#include "engine/core/log.h"
#include "foundation/core/event_manager.h"
#include "foundation/core/game_event_component.h"
#include "foundation/core/wait_anim_finish.h"
#include "foundation/ports/game_ports.h"
#include "foundation/ports/intro_events.h"
#include "gamedata/record/item_type_names.h"
#include "gamedata/record/user_data_logic.h"
#include "gamedata/tables/table_manager.h"
#include "puzzle/model/game_events.h"
#include "puzzle/outcome/puzzle_game_animator.h"
#include "spelling/screen/grid_letter_view.h"

namespace {

constexpr const char* kStep23 = "step23";


// Null for a null component and also for one whose transform is not a RectTransform, so callers
// can filter on the result alone.
engine::RectTransform* RectOf(engine::Component* c) { return c ? dynamic_cast<engine::RectTransform*>(&c->transform()) : nullptr; }

// The blasting booster's unlock gift, granted at once where no shop shows it.
void GrantBlastingGift() {
  // The amount comes from the booster table. Without the row, the user record or a positive
  // UnlockGift nothing is added.
  VTableBooster::EntryPtr row = VTableManager::Instance().GetBoosterByID("blasting");
  UserData* record = VUserDataLogic::Context().record;
  if (!row || !record || row->UnlockGift <= 0) return;
  engine::Log::Info("[Game2Intro]blasting gift granted: " + std::to_string(row->UnlockGift));
  record->AddItem(ItemType::BLASTING, row->UnlockGift, "intro_step28_blast");
}

}  // namespace

bool Game2Intro::FreeHintShown() const {
  Game2View* v = View();
  // ActiveInHierarchy also covers a button that is active itself but sits under a hidden parent.
  return v && v->btnFreeHintVideo && v->btnFreeHintVideo->gameObject().ActiveInHierarchy();
}

void Game2Intro::OnIntroDialogWillInit(const std::string& step) {
  if (step != kStep23 || !FreeHintShown()) return;
  // View() needs no null check here, since FreeHintShown has just answered true. The clips belong
  // to an Animation on the button or one of its parents.
  auto* anim = View()->btnFreeHintVideo->gameObject().GetComponentInParent<engine::Animation>();
  if (!anim) return;
  anim->Stop();
  anim->Play("game_dialog_hintVideo_tips_disappear");
}

void Game2Intro::OnIntroStepFinished(const std::string& step) {
  if (step != kStep23 || !FreeHintShown()) return;
  engine::GameObject& button = View()->btnFreeHintVideo->gameObject();
  // The tips object is activated before its clip starts, as an inactive object would not be seen
  // appearing.
  if (engine::GameObject* holder = button.Parent())
    if (engine::GameObject* tips = holder->FindChild("tips")) tips->SetActive(true);
  auto* anim = button.GetComponentInParent<engine::Animation>();
  if (!anim) return;
  anim->Play("game_dialog_hintVideo_tips_appear");
  engine::Ref<engine::Animation> ref(anim);
  // The idle clip is chained to the end of the appear clip. The weak reference covers an animation
  // destroyed in the meantime.
  KivSDK::WaitAnimFinish(anim, "game_dialog_hintVideo_tips_appear", [ref] {
    if (engine::Animation* a = ref.Get()) a->Play("game_dialog_hintVideo_idle");
  }, &Dialog);
}

engine::Routine Game2Intro::IntroLevelEntryCompleted(engine::Ref<PuzzleGame2Dialog> self) {
  PuzzleGame2Dialog* d = self.Get();
  if (!d || !d->GameData) co_return;
  // Heard on the screen's own events, so they end with it.
  VGameEventComponent* events = d->GetEventComp();
  // Both listeners are in place before TriggerIntro below, so events sent while it starts a step
  // are heard.
  events->Listen<VIntroEvents::IntroDialogWillInit>([self](VIntroEvents::IntroDialogWillInit& e) {
    if (PuzzleGame2Dialog* s = self.Get()) s->ToolIntro->OnIntroDialogWillInit(e.step.Id);
  });
  events->Listen<VIntroEvents::IntroStepFinished>([self](VIntroEvents::IntroStepFinished& e) {
    if (PuzzleGame2Dialog* s = self.Get()) s->ToolIntro->OnIntroStepFinished(e.step.Id);
  });
  // Read once before the waits and kept, because the same answer decides near the end whether
  // "step28" is marked finished.
  const bool gifted = !Ports::Tutorial().IsIntroFinished("step28") && d->GameData->LevelId == 3;
  if (gifted) {
    // Held by a shared pointer because the shop's callback may come after this routine has ended
    // with its screen.
    auto done = std::make_shared<bool>(false);
    engine::Log::Info("[Game2Intro]booster gift intro_step28_blast");
    // When the shop does not grant the gift itself, it is added here first; BoosterGift is called
    // in both cases, and its callback lets the routine go on.
    if (!Ports::Shop().GrantsBoosterGift()) GrantBlastingGift();
    Ports::Shop().BoosterGift(ItemType::BLASTING, "intro_step28_blast", [done] { *done = true; });
    // Closing the screen also ends the wait, so the routine does not hang on a callback that has
    // not come.
    engine::WaitUntil gift([done, self] { return *done || !self; });
    co_await gift;
    if (!(d = self.Get())) co_return;
  }
  d->ToolIntro->TriggerBoosterUnlock();
  ITutorial& tutorial = Ports::Tutorial();
  constexpr IntroTrigger enter = IntroTrigger::LevelEnterComplete;
  // The condition outlives nothing: it answers false once the screen is gone.
  tutorial.SetTriggerStartPredicator(enter, kStep23, [self](const IntroParam&) {
    // "step23" explains the free-hint video, so it may start only while that button is visible.
    // The condition is set before the trigger that it has to restrain.
    PuzzleGame2Dialog* s = self.Get();
    return s && s->ToolIntro->FreeHintShown();
  });
  tutorial.TriggerIntro(enter, d->SharedGameData());
  // Once granted, the gift is not given again on a replay, whether or not its guide was seen through.
  const VIntroStep* running = tutorial.RuningStep();
  if (gifted || (running && running->Id == "step28")) tutorial.FinishIntroIfOpen("step28");
  // The condition is taken away again once the running step is over, so it does not stay behind in
  // the shared tutorial after this level entry.
  tutorial.AfterRuningIntro(
      d, [] { Ports::Tutorial().SetTriggerStartPredicator(IntroTrigger::LevelEnterComplete, kStep23, nullptr); });
}

void Game2Intro::TriggerBoosterUnlock() {
  Game2PlayData* data = GameData();
  if (!data) return;
  const int level = data->Services().player->Level();
  for (const VTableBooster::EntryPtr& row : VTableManager::Instance().GetBooster().entries()) {
    // The rule is by level, not by news: at level 10 each listed row with UnlockLevel 10 or lower
    // is announced, again on each call, and a row with 11 is passed over. Receivers must therefore
    // accept repeats.
    if (!row || row->UnlockLevel > level || row->Id == "pre_bonus_words") continue;
    auto e = GameEvents::FunctionUnlock::Create();
    e->Id = row->Id;
    VEventManager::Instance()->Send(e);
  }
}

engine::Routine Game2Intro::IntroDecorHint(engine::Ref<PuzzleGame2Dialog> self) {
  PuzzleGame2Dialog* d = self.Get();
  if (!d || !d->GameData) co_return;
  std::string p = ItemTypeName(ItemType::DECOR);
  // The trigger parameter is the item name in lower case. The cast matters because tolower is
  // undefined for negative char values.
  for (char& c : p) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::string prefix = d->GameData->DecorHintBoosterConfig ? d->GameData->DecorHintBoosterConfig->Id : std::string();
  // Read before the trigger, since the step may be finished by the time the wait ends, and the
  // choice of clip and pause below still needs the earlier answer.
  const bool hasIntro = !Ports::Tutorial().IsIntroFinished("step25");
  using Anim = PuzzleGameAnimator::EAnimType;
  // The mascot is re-read after every wait: it goes with the screen.
  if (hasIntro && d->GameAnim) {
    // The mascot ignores taps while the step is shown; the flag is set back after the wait.
    d->GameAnim->interactable = false;
    d->GameAnim->Fade(Anim::Decor_Appear, true, prefix);
    d->GameAnim->Fade(Anim::Decor_Idle, false, prefix);
  }
  Ports::Tutorial().TriggerIntro(IntroTrigger::FunctionUnlock, p);
  // Polls once per frame until no step waits for this trigger. If there is none, the loop is
  // skipped and the mascot plays at once.
  while (Ports::Tutorial().HasAnyOneWaitingFor(IntroTrigger::FunctionUnlock, p)) {
    co_await engine::NextFrame{};
    if (!self) co_return;
  }
  PuzzleGame2Dialog* live = self.Get();
  if (PuzzleGameAnimator* mascot = live ? live->GameAnim : nullptr) {
    mascot->interactable = true;
    mascot->Fade(hasIntro ? Anim::Decor_Disappear : Anim::Decor_Trigger, true, prefix);
  }
  // The caller starts the butterflies after this pause: 0.1 seconds after a shown step, 0.9 when
  // the mascot plays its trigger clip instead.
  co_await engine::WaitSeconds{hasIntro ? 0.1f : 0.9f};
}

std::vector<engine::RectTransform*> Game2Intro::FindHighlights(VIntroStep& step) {
  std::vector<engine::RectTransform*> out;
  const Game2PlayData* data = GameData();
  if (!data) return out;
  if (step.Mask == MaskType::Letter) return LetterMaskHighlights(step, *data);
  // Masks other than Letter and ChooseLetter fall through to an empty list. Letters without a
  // RectTransform are left out, and the miss is logged only if nothing remains.
  if (step.Mask == MaskType::ChooseLetter) {
    for (GridLetter* g : FindChooseLetters(step.MaskParam))
      if (engine::RectTransform* r = RectOf(dynamic_cast<engine::Component*>(g))) out.push_back(r);
    if (out.empty()) LogChooseLetterMiss(step);
  }
  return out;
}

std::optional<std::vector<LetterCell*>> Game2Intro::FindLetters(std::string word) {
  const Game2PlayData* data = GameData();
  if (!data) return std::nullopt;
  return FindAnswerCells(*data, std::move(word));
}

std::vector<GridLetter*> Game2Intro::FindChooseLetters(const std::string& text) {
  std::vector<GridLetter*> out;
  Game2PlayData* data = GameData();
  if (!data) return out;
  for (char c : text) {
    GridLetter* found = nullptr;
    // The first tile with a matching letter is taken, in grid list order. A character without a
    // tile is logged and skipped, so the result can be shorter than the text.
    for (GridLetter* g : data->AllChooseLetters)
      if (g && g->Content == std::string(1, c)) {
        found = g;
        break;
      }
    if (found) out.push_back(found);
    else engine::Log::Error(std::string("cant find the letter!:") + c);
  }
  return out;
}
