// The crossword screen's level-start boosters, part two: the decoration figures. The play state picks
// the target cells and spends one decoration item per cell; the mascot then sends a figure of the
// level's decoration booster running onto each cell, where it stays until the cell is revealed.
#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "foundation/ports/game_ports.h"
#include "foundation/toolbox/random_generator.h"
#include "puzzle/outcome/outcome_flights.h"
#include "puzzle/outcome/overlay_object.h"
#include "puzzle/outcome/puzzle_game_animator.h"
#include "puzzle/screen/puzzle_game_dialog.h"
#include "ui/widgets/clip_helpers.h"

namespace {

constexpr float kShownFirstWait = 0.1f;  // after the mascot puts the figure away
constexpr float kThrownWait = 0.9f;      // after the mascot throws it
constexpr float kFlightMin = 0.3f, kFlightMax = 0.6f;
constexpr const char* kDecorIntroStep = "step25";

AnimationHelper* HelperOf(BoosterBtn* button) { return button ? button->GetComponent<AnimationHelper>() : nullptr; }

}  // namespace

std::vector<HintTarget> PuzzleGameDialog::GetDecorHintTargets(int forceCount) {
  std::vector<HintTarget> targets;
  if (!gameData) return targets;
  gameData->CollectDecorHintTargets(targets, forceCount);
  // The items are spent now: the chosen cells go into the next snapshot even if the flight is cut short.
  if (!targets.empty()) MarkDirty();
  if (BoosterBtn* button = view ? view->decoreBtn.Get() : nullptr) {
    button->gameObject().SetActive(!targets.empty());
    if (!targets.empty())
      if (AnimationHelper* helper = HelperOf(button)) helper->PlayAppear();
  }
  return targets;
}

engine::Routine PuzzleGameDialog::HandleDecorHint(std::vector<HintTarget> targetList) {
  if (targetList.empty() || !gameData || !outcomeScreen) co_return;
  const std::string param = "decor";  // the DECOR kind's name in lower case
  const std::string prefix = gameData->DecorHintBoosterConfig ? gameData->DecorHintBoosterConfig->Id : std::string();
  using Anim = PuzzleGameAnimator::EAnimType;
  const bool showFirst = !Ports::Tutorial().IsIntroFinished(kDecorIntroStep);
  if (PuzzleGameAnimator* mascot = outcomes ? outcomes->View().mascot.Get() : nullptr; mascot && showFirst) {
    mascot->interactable = false;
    mascot->Fade(Anim::Decor_Appear, true, prefix);
    mascot->Fade(Anim::Decor_Idle, false, prefix);
  }
  Ports::Tutorial().TriggerIntro(IntroTrigger::FunctionUnlock, param);
  while (Ports::Tutorial().HasAnyOneWaitingFor(IntroTrigger::FunctionUnlock, param)) co_await engine::NextFrame{};
  if (PuzzleGameAnimator* mascot = outcomes ? outcomes->View().mascot.Get() : nullptr) {
    mascot->interactable = true;
    mascot->Fade(showFirst ? Anim::Decor_Disappear : Anim::Decor_Trigger, true, prefix);
  }
  co_await engine::WaitSeconds{showFirst ? kShownFirstWait : kThrownWait};

  PlayOutcomeSound("decor_booster_fly");
  PuzzleGameView* v = view.Get();
  const engine::Vector3 from = v && v->dogAnimation ? v->dogAnimation->transform().Position() : engine::Vector3{};
  engine::Ref<PuzzleGameOutcomes> outcome(outcomes.Get());
  float longest = 0;
  for (const HintTarget& target : targetList) {
    auto* cell = dynamic_cast<LetterView*>(target.View());
    OverlayObject* figure = cell ? cell->LoadOverlay(Decor, nullptr) : nullptr;
    if (!figure) continue;
    figure->Transform()->SetPosition(from);
    const float flight =
        kFlightMin + (kFlightMax - kFlightMin) * static_cast<float>(GlobalRandom().Get().NextDouble());
    longest = std::max(longest, flight);
    figure->Play("run", true);
    engine::Ref<LetterView> landing(cell);
    engine::Ref<OverlayObject> ref(figure);
    engine::Tweens::Move(*figure->Transform(), outcomeScreen->CellPosition(*cell), flight)
        .SetEase(engine::Ease::Linear)
        .OnComplete([landing, ref, outcome] {
          PlayOutcomeSound("decor_booster_stay");
          LetterView* c = landing.Get();
          if (!c) return;
          c->PlayCommonEffect();
          if (OverlayObject* f = ref.Get()) f->Play("idle", true);
          if (c->HasBonus() && outcome) outcome->CollectBonus(c);
        });
  }
  co_await engine::WaitSeconds{longest};
  co_await engine::NextFrame{};
  if (AnimationHelper* helper = HelperOf(view ? view->decoreBtn.Get() : nullptr)) helper->PlayDisappear();
  MarkDirty();
}
