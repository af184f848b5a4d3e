// The reveal step every hint shares, and the flight that carries it to its cell.
#include "engine/assets/scene_file.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include <algorithm>

#include "engine/tween/tweens.h"
#include "puzzle/model/game_play_data.h"
#include "puzzle/outcome/outcome_flights.h"
#include "puzzle/outcome/puzzle_game_outcomes.h"

namespace {
constexpr float kHintFlyTime = 0.5f;
}

PuzzleGameOutcomes::HintFlyObject PuzzleGameOutcomes::HintFlyObject::Default(PuzzleGameOutcomes& outcomes) {
  engine::Ref<PuzzleGameOutcomes> ref(&outcomes);
  HintFlyObject fly;
  fly.Reason = RevealReason::RHINT;
  // The flight asks for its object after a possible delay, so the Ref is tested at that moment
  // instead of trusting a raw pointer.
  fly.GetFlyObj = [ref] { return ref ? ref->GetHintFlyEffect() : nullptr; };
  fly.OnDestory = [](engine::GameObject* object) {
    if (object) engine::Destroy(object);
  };
  fly.PreSound = "hint";
  fly.Sound = "hint_hit";
  return fly;
}

engine::GameObject* PuzzleGameOutcomes::GetHintFlyEffect() {
  engine::GameObject* effect = view_.hintFlyEffect.Get();
  engine::GameObject* copy = effect ? engine::Instantiate(*effect, &gameObject()) : nullptr;
  if (!copy) return nullptr;
  copy->SetActive(true);
  if (engine::GameObject* button = view_.randomHintBtn.Get()) copy->transform().SetPosition(button->transform().Position());
  copy->transform().SetRotation(0);
  return copy;
}

// Changes the cells' state at once and returns an action for the moment the hint lands, which
// refreshes the answers and, with delayUpdate, runs OnLetterRevealed per target. Each target must
// have a cell, as View() is used without a check.
PuzzleGameOutcomes::Action PuzzleGameOutcomes::ApplyHint(RevealReason reason, std::optional<HintTarget> hint,
                                                         std::vector<HintTarget>* hints, bool delayUpdate) {
  GamePlayData& data = Data();
  const int r = static_cast<int>(reason);
  // Inclusive range over the enum's numeric values, so the order of RevealReason decides which
  // hints count as an operation.
  if (r >= static_cast<int>(RevealReason::SPELL) && r <= static_cast<int>(RevealReason::THINT)) ++data.EffectiveOperation;
  bool bonus = false;
  auto reveal = [&bonus, reason](HintTarget& target) {
    LetterCell* cell = target.View();
    if (!cell->IsHide()) return;
    bonus = bonus || cell->HasBonus();
    cell->UpdateState(LetterState::HINT, target.Content(), false, reason);
    // Read before the overlay is erased; OnLetterRevealed later uses this order to look for the
    // figure's next cell.
    target.orderCache = cell->OverlayBelongOrder();
    cell->TryEraseOverlay(Decor, -1);
  };
  if (hint) reveal(*hint);
  std::vector<HintTarget> all;
  if (hints) {
    for (HintTarget& t : *hints) reveal(t);
    // Copied after the loop so the copies carry the orderCache values that reveal has just filled
    // in.
    all = *hints;
  }
  if (hint) all.insert(all.begin(), *hint);
  screen_->SetDirty();
  Action refresh = RefreshAnswerStatus(nullptr, bonus ? 0.75f : 0.f);
  engine::Ref<PuzzleGameOutcomes> self(this);
  return [self, refresh, delayUpdate, all] {
    if (refresh) refresh();
    if (!self || !delayUpdate) return;
    for (const HintTarget& t : all) self->OnLetterRevealed(t.View(), true, t.orderCache, nullptr);
  };
}

// Parameters are taken by value because the coroutine still uses them after it suspends. Touch
// stays locked from the moment the hint is applied until the reveal action has run.
engine::Routine PuzzleGameOutcomes::ProcessRandomHint(float delay, engine::Ref<engine::Transform> startObj,
                                                      HintTarget ht, Action callback, HintFlyObject flyObj) {
  engine::Ref<PuzzleGameOutcomes> self(this);
  if (delay > 0) {
    co_await engine::WaitSeconds{delay};
    if (!self) co_return;
  }
  if (!flyObj.PreSound.empty()) PlayOutcomeSound(flyObj.PreSound);
  const std::string reason = "ProcessRandomHint";
  screen_->SetTouchEnabled(false, reason);
  Action reveal = ApplyHint(flyObj.Reason, ht, nullptr, true);
  engine::Ref<engine::GameObject> obj(flyObj.GetFlyObj ? flyObj.GetFlyObj() : nullptr);
  const engine::Vector3 start = startObj ? startObj->Position() : engine::Vector3{};
  const engine::Vector3 end = screen_->CellPosition(*ht.View());
  if (flyObj.Path) {
    if (obj) engine::Tweens::MovePath(obj->transform(), *flyObj.Path, kHintFlyTime).SetEase(engine::Ease::Linear);
    co_await engine::WaitSeconds{kHintFlyTime};
  } else {
    double elapsed = 0;
    // With 0.1 s frames the ratio goes 0, 0.2, 0.4 and on towards 1. The first pass puts the
    // object at start, replacing any place it had. The loop uses only local values, so self is
    // tested once, after the flight.
    while (elapsed <= kHintFlyTime) {
      if (obj) obj->transform().SetPosition(engine::Vector3::Lerp(start, end, std::min(1.0, elapsed / kHintFlyTime)));
      co_await engine::NextFrame{};
      elapsed += engine::Time::DeltaTime();
    }
  }
  if (!self) co_return;
  if (!flyObj.Sound.empty()) PlayOutcomeSound(flyObj.Sound);
  if (flyObj.OnDestory) flyObj.OnDestory(obj.Get());
  // Runs after OnDestory, so the flying object is dealt with before the cell's own coin and figure
  // start to move.
  if (reveal) reveal();
  screen_->SetTouchEnabled(true, reason);
  if (callback) callback();
}
