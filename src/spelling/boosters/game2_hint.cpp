/*
 * Reveals one letter of the target word per use and finishes the word when none is left. A tap
 * checks the cost, picks and marks the slot, pays, and only then starts the flight routine. The
 * play state's Hinted list is the shared record: it changes before the effect flies, and the slot
 * on screen catches up on arrival. Touch stays locked from the start of the flight until the
 * reveal, or until the finished word has been handled.
 */
#include "spelling/boosters/game2_hint.h"

#include "engine/anim/animation.h"
#include "engine/assets/scene_file.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "foundation/core/component_util_ext.h"
#include "foundation/ports/game_ports.h"
#include "puzzle/screen/booster_btn.h"
#include "spelling/screen/game2_dialog.h"
#include "spelling/screen/game2_retrieve.h"
#include "spelling/screen/game2_small_tools.h"
#include "spelling/screen/game2_spell.h"
#include "spelling/screen/letter_hint_mask.h"
#include "ui/audio/audio_manager.h"
#include "ui/widgets/placement_widgets.h"

namespace {
double Now() { return engine::Engine::Current().GetTime().gameTime; }
}  // namespace

Game2Hint::HintFlyObject Game2Hint::HintFlyObject::Default(Game2ItemFunctionBase& tool) {
  HintFlyObject fly;
  // The callback may be called after this function has returned, so it keeps a weak reference to
  // the screen and not the tool, and answers null once the screen or its effect is gone.
  engine::Ref<PuzzleGame2Dialog> screen(&tool.Dialog);
  fly.GetFlyObj = [screen]() -> engine::GameObject* {
    PuzzleGame2Dialog* d = screen.Get();
    if (!d || !d->ParticleHold || !d->ParticleHold->randomHintParticle) return nullptr;
    engine::GameObject* fx = engine::Instantiate(*d->ParticleHold->randomHintParticle, &d->gameObject());
    fx->SetActive(true);
    if (Game2View* v = d->View()) fx->transform().SetPosition(v->transform().Position());
    return fx;
  };
  fly.OnDestory = [](engine::GameObject* fx) {
    if (fx) engine::Destroy(fx);
  };
  fly.PreSound = "hint";
  fly.Sound = "hint_hit";
  return fly;
}

BoosterBtn* Game2Hint::FunctionButton() const {
  Game2View* v = View();
  return v ? v->randomHintBtn.Get() : nullptr;
}

void Game2Hint::OnHint() {
  // A tap counts as activity even if the booster turns out to be unusable: a running tip stops and
  // the idle time starts again.
  Dialog.ToolGameTips->Interrupt();
  if (!CanUseItem(ItemType::RANDOM_HINT)) return;
  Dialog.ToolSpell->ResetAll(false, 0);
  // The target is looked up before paying, so nothing is charged when no slot mask comes back.
  engine::Ref<LetterHintMask> target(FindHintTarget());
  if (!target) return;
  Ports::Tutorial().FinishIntroIfOpen("step3");
  ConsumeItem(ItemType::RANDOM_HINT);
  BoosterBtn* button = FunctionButton();
  // The start point is read now and passed by value, so the flight does not depend on the button
  // later.
  const engine::Vector3 start = button ? button->transform().Position() : engine::Vector3{};
  engine::Ref<PuzzleGame2Dialog> self(&Dialog);
  Dialog.StartRoutine(DoHintFunction(self, start, target, HintFlyObject::Default(*this),
                                     [self](const HintFlyObject&) {
                                       if (PuzzleGame2Dialog* d = self.Get()) d->ToolDialog->ItemUsedToFish();
                                     })
                          .Named("DoHintFunction"));
}

LetterHintMask* Game2Hint::FindHintTarget() {
  Game2PlayData* data = GameData();
  if (!data) return nullptr;
  const std::string& word = data->TargetWord();
  // "*" stands for a slot not yet hinted. For the target "cat" with Hinted "c", "*", "*", the loop
  // stops at index 1, stores "a" there and answers the second mask. Because the entry is written
  // at once, a further call moves on to index 2 even while the first effect is still flying.
  for (size_t i = 0; i < data->Hinted.size() && i < word.size(); ++i) {
    if (data->Hinted[i] != "*") continue;
    data->Hinted[i] = word.substr(i, 1);
    Dialog.ToolRetrieve->MakeDirty();
    return i < data->HintMasks.size() ? data->HintMasks[i].Get() : nullptr;
  }
  return nullptr;
}

engine::Routine Game2Hint::DoHintFunction(engine::Ref<PuzzleGame2Dialog> self, engine::Vector3 start,
                                          engine::Ref<LetterHintMask> target, HintFlyObject fly,
                                          std::function<void(const HintFlyObject&)> callback) {
  PuzzleGame2Dialog* d = self.Get();
  if (!d || !d->GameData || !target) co_return;
  // The lock is taken and released under the same reason, so each path that leaves the screen open
  // has to release it with kLockReason.
  d->SetTouchEnabled(false, kLockReason);
  std::string hinted;
  for (const std::string& h : d->GameData->Hinted) hinted += h;
  // Decided before the flight from the already updated list: "ca*" differs from "cat", while "cat"
  // means that this flight reveals the last slot.
  const bool finished = hinted == d->GameData->TargetWord();
  if (!fly.PreSound.empty())
    if (VAudioManager* audio = VAudioManager::Instance()) audio->PlaySound(fly.PreSound);
  // The effect may be missing; the loop then still runs its full time, so sound and reveal keep
  // their timing.
  engine::Ref<engine::GameObject> fx(fly.GetFlyObj ? fly.GetFlyObj() : nullptr);
  const engine::Vector3 end = target->transform().Position();
  const double t0 = Now();
  while (Now() <= t0 + kFlySeconds) {
    // The factor 2 is the inverse of kFlySeconds (0.5), so 0.25 seconds gives f = 0.5, the middle
    // of the path. If the duration changes, this factor must change with it, or the effect arrives
    // early or stops short.
    const float f = std::clamp(static_cast<float>((Now() - t0) * 2), 0.f, 1.f);
    if (fx) fx->transform().SetPosition(start + (end - start) * f);
    co_await engine::NextFrame{};
    if (!self) co_return;  // the effect went with the screen
  }
  d = self.Get();
  if (!fly.Sound.empty())
    if (VAudioManager* audio = VAudioManager::Instance()) audio->PlaySound(fly.Sound);
  if (fly.OnDestory) fly.OnDestory(fx.Get());
  // The mask is looked up again after the flight. If it is gone, only the reveal is skipped; the
  // callback and the unlocking below still happen.
  if (LetterHintMask* mask = target.Get()) {
    const size_t index = static_cast<size_t>(mask->Index);
    if (index < d->GameData->Hinted.size()) {
      mask->UpdateLetter(d->GameData->Hinted[index], false);
      if (index < d->GameData->allLetters.size())
        // A slot without clips shows the hinted letter as it is.
        if (auto* cell = dynamic_cast<engine::Component*>(d->GameData->allLetters[index]);
            cell && cell->gameObject().GetComponent<engine::Animation>())
          ComponentUtilExt::PlayObjectAnimation(d, &cell->gameObject(), "letter_tongyong", nullptr);
    }
  }
  if (callback) callback(fly);
  if (!finished) {
    d->SetTouchEnabled(true, kLockReason);
    co_return;
  }
  // Touch stays locked through this pause and through FinishGame, so no letter can be tapped on a
  // word that is already complete.
  co_await engine::WaitSeconds{kFinishDelaySeconds};
  if (!self) co_return;
  co_await Game2Spell::FinishGame(self, {});
  if (PuzzleGame2Dialog* live = self.Get()) live->SetTouchEnabled(true, kLockReason);
}
