// The point hint (choose a cell under a mask) and the multi hint (seeds fly to several cells at once).
// The screen hides both buttons and nothing else calls them; they are kept whole so that a screen
// deriving this one can offer them.
#include <algorithm>
#include <memory>

#include "engine/assets/scene_file.h"
#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "foundation/core/component_util_ext.h"
#include "foundation/ports/game_ports.h"
#include "foundation/toolbox/random_generator.h"
#include "gamedata/tables/table_manager.h"
#include "gamedata/tables/table_util.h"
#include "puzzle/outcome/outcome_flights.h"
#include "puzzle/screen/puzzle_game_dialog.h"

namespace {

// Starts the clip as well as measuring it, so calling this just to read a length also plays the
// animation. A missing object, a missing Animation or an unknown clip gives 0, which
// OnPointHintClose then uses as its delay.
float ClipLength(engine::GameObject* object, const std::string& clip) {
  engine::Animation* a = object ? object->GetComponent<engine::Animation>() : nullptr;
  const engine::AnimationClip* c = a ? a->GetClip(clip) : nullptr;
  if (a) a->Play(clip);
  return c ? c->length : 0;
}

}  // namespace

std::vector<HintTarget> PuzzleGameDialog::FindPointHintableTargets() {
  return gameData ? gameData->FindHintableTargets(nullptr) : std::vector<HintTarget>{};
}

void PuzzleGameDialog::OnPointHint() {
  PuzzleGameView* v = view.Get();
  if (!v || !gameData || !CanUseItem(ItemType::POINT_HINT)) return;
  Ports::Tutorial().FinishIntroIfOpen("step4");
  // The tips stay frozen until the delayed step of OnPointHintClose calls TipsAnimContinue, so
  // each opening of the mask needs that close.
  TipsAnimStop();
  if (engine::GameObject* mask = v->targetHintMask.Get()) {
    mask->SetActive(true);
    ClipLength(mask, "game_targethintmask_appear");
  }
  if (BoosterBtn* point = v->pointHintBtn.Get()) {
    point->gameObject().SetActive(false);
    // The close button takes the place of the point hint button just hidden, so the same spot on
    // the screen now closes the mask.
    if (engine::Button* close = v->targetHintMaskCloseBtn.Get())
      close->transform().SetPosition(point->transform().Position());
  }
  const std::vector<HintTarget> targets = FindPointHintableTargets();
  if (targets.empty()) return;
  PlayOutcomeSound("d_hint_tap");
  engine::GameObject* base = v->letterMaskBase.Get();
  engine::GameObject* parent = v->targetBrickParent.Get();
  if (!base || !parent) return;
  engine::Ref<PuzzleGameDialog> self(this);
  // Each target gets its own clickable copy of the mask cell, and its listener holds its own copy
  // of the target, so the tap itself says which cell was chosen.
  for (const HintTarget& target : targets) {
    engine::GameObject* copy = engine::Instantiate(*base, parent, false);
    copy->SetActive(true);
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&copy->transform()))
      rect->SetSizeDelta(displayAreaLetterBaseSize * displayLetterScale);
    if (outcomeScreen) copy->transform().SetPosition(outcomeScreen->CellPosition(*target.View()));
    auto* button = copy->GetComponent<engine::Button>();
    if (!button) button = copy->AddComponent<engine::Button>();
    // CanUseItem was asked when the mask opened; the payment falls only here, once a cell is
    // chosen, so closing the mask without a choice costs nothing. The dialog is looked up again
    // because it may be gone by the time of the tap.
    button->AddClickListener([self, target] {
      PuzzleGameDialog* d = self.Get();
      if (!d) return;
      d->ProcessPointHint(target);
      d->ConsumeItem(ItemType::POINT_HINT);
      d->OnPointHintClose();
      d->OnItemUsedToFish();
    });
  }
}

// ApplyHint hands back the visible part of the reveal as an action, which may be empty. Here it
// runs at once, while ProcessMultiHint holds it back until its pieces have landed.
void PuzzleGameDialog::ProcessPointHint(HintTarget target) {
  PlayOutcomeSound("d_hint_hit");
  if (PuzzleGameOutcomes* out = outcomes.Get())
    if (PuzzleGameOutcomes::Action reveal = out->ApplyHint(RevealReason::THINT, target, nullptr, true)) reveal();
}

void PuzzleGameDialog::OnPointHintClose() {
  PuzzleGameView* v = view.Get();
  if (!v) return;
  // Clears everything under the parent, so nothing lasting may be placed there. Counting down
  // keeps the remaining indices valid even if a child leaves the list as soon as it is destroyed.
  if (engine::GameObject* parent = v->targetBrickParent.Get())
    for (int i = parent->ChildCount() - 1; i >= 0; --i) engine::Destroy(parent->Child(i));
  const float length = ClipLength(v->targetHintMask.Get(), "game_targethintmask_disappear");
  SetTouchEnabled(false, "OnPointHintClose");
  engine::Ref<PuzzleGameDialog> self(this);
  // The mask is switched off only after its disappear clip has had time to play, since
  // deactivating it sooner would cut the clip short. Touch comes back under the same key that
  // locked it.
  ComponentUtilExt::Delay(this, length, [self] {
    PuzzleGameDialog* d = self.Get();
    PuzzleGameView* view = d ? d->view.Get() : nullptr;
    if (!view) return;
    if (view->targetHintMask) view->targetHintMask->SetActive(false);
    if (view->pointHintBtn) view->pointHintBtn->gameObject().SetActive(true);
    d->TipsAnimContinue();
    d->SetTouchEnabled(true, "OnPointHintClose");
  });
}

void PuzzleGameDialog::OnMultiHint() {
  // multHintRoutine doubles as the running flag: it blocks a second start until ProcessMultiHint
  // clears it in its last step.
  if (!gameData || !CanUseItem(ItemType::MULTI_HINT) || multHintRoutine) return;
  const VTableBooster::EntryPtr row = VTableUtil::GetBoosterByType(VTableManager::Instance(), ItemType::MULTI_HINT);
  std::vector<HintTarget> targets = gameData->FindHintTarget(row ? row->Param : 0);
  // Leaving here, before ConsumeItem, means that a board with nothing to hint costs the player
  // nothing.
  if (targets.empty()) return;
  Ports::Tutorial().FinishIntroIfOpen("step5");
  multHintRoutine = StartRoutine(ProcessMultiHint(std::move(targets)).Named("ProcessMultiHint"));
  ConsumeItem(ItemType::MULTI_HINT);
}

// Hook around each landing. Whatever it does, task must run exactly once per target:
// ProcessMultiHint waits for the count to reach 0, so a dropped task leaves touch locked, and an
// extra one would wrap the unsigned count.
void PuzzleGameDialog::ProcMultiHintEachHintTarget(const HintTarget&, std::function<void()> task) {
  if (task) task();
}

// The list is taken by value so that it lives in the coroutine's frame across the waits; ApplyHint
// receives a pointer to it. After each wait self is tested first, because the dialog may have been
// destroyed meanwhile.
engine::Routine PuzzleGameDialog::ProcessMultiHint(std::vector<HintTarget> targets) {
  engine::Ref<PuzzleGameDialog> self(this);
  PuzzleGameView* v = view.Get();
  PuzzleGameOutcomes* out = outcomes.Get();
  if (!v || !out || !outcomeScreen) co_return;
  OnItemUsedToFish();
  engine::Ref<engine::Button> button(v->multiHintBtn ? v->multiHintBtn->button.Get() : nullptr);
  if (button) button->SetInteractable(false);
  SetTouchEnabled(false, "ProcessMultiHint");
  PuzzleGameOutcomes::Action reveal = out->ApplyHint(RevealReason::MRHINT, std::nullopt, &targets, false);
  co_await engine::WaitSeconds{0.13};
  if (!self) co_return;
  PlayOutcomeSound("m_hint_launch");
  engine::Ref<engine::GameObject> effect;
  if (v->multiHintParticle && v->displayArea) {
    effect = engine::Instantiate(*v->multiHintParticle.Get(), &v->displayArea->gameObject(), false);
    effect->SetActive(true);
  }
  co_await engine::WaitSeconds{0.68};
  if (!self) co_return;
  // Without the launcher node no pieces fly, but the targets are still revealed on timers further
  // down.
  engine::GameObject* launcher = effect ? effect->Find("pugongying/huojian/huojian") : nullptr;
  const engine::Vector3 from = launcher ? launcher->transform().Position()
                                        : (effect ? effect->transform().Position() : engine::Vector3{});
  // Both values are shared on the heap because the landing callbacks can outlive this routine's
  // frame.
  auto pending = std::make_shared<size_t>(targets.size());
  auto first = std::make_shared<bool>(true);
  std::vector<engine::Ref<engine::GameObject>> pieces;
  RandomGenerator& random = GlobalRandom().Get();
  for (const HintTarget& target : targets) {
    engine::GameObject* piece = launcher ? engine::Instantiate(*launcher, &gameObject()) : nullptr;
    const engine::Vector3 to = outcomeScreen->CellPosition(*target.View());
    auto arrive = [self, target, pending, first] {
      PuzzleGameDialog* d = self.Get();
      if (!d) return;
      // Runs once per landing, so the letters appear one by one; the hit sound belongs to the
      // first landing alone.
      if (PuzzleGameOutcomes* o = d->outcomes.Get()) o->OnLetterRevealed(target.View(), true, target.orderCache, nullptr);
      if (*first) PlayOutcomeSound("m_hint_hit");
      *first = false;
      d->ProcMultiHintEachHintTarget(target, [pending] { --*pending; });
    };
    // Varies the flight time so that the pieces do not land together: a draw of 0 gives 0.6 s, 0.5
    // gives 0.675 s and 1 gives 0.75 s.
    const float seconds = 0.75f * static_cast<float>(0.8 + 0.2 * random.NextDouble());
    if (piece) {
      piece->transform().SetPosition(from);
      pieces.emplace_back(piece);
      engine::Tweens::MovePath(piece->transform(),
                               outcome_flights::QuadraticPath(from, to, {0, std::max(from.y, to.y) + 0.4f, 0}), seconds)
          .OnComplete(arrive);
    } else {
      // With no piece to animate, the same duration still leads to arrive, so the count below
      // reaches 0.
      ComponentUtilExt::Delay(this, seconds, arrive);
    }
  }
  while (*pending > 0) {
    co_await engine::NextFrame{};
    if (!self) co_return;
  }
  // The held action runs after the last landing and before the pieces are removed.
  if (reveal) reveal();
  for (engine::Ref<engine::GameObject>& piece : pieces)
    if (piece) engine::Destroy(piece.Get());
  if (effect) engine::Destroy(effect.Get());
  SetTouchEnabled(true, "ProcessMultiHint");
  if (button) button->SetInteractable(true);
  multHintRoutine = {};
}
