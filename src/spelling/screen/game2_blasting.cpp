/*
 * Removes some of the grid letters the target does not need, in exchange for one blasting item. A
 * tap first waits for any running tutorial step, then the decoys are listed, shuffled and cut down
 * to the ones to blast. These are marked and the item is spent before the effect starts, and the
 * screen stays locked until the explosion. The delayed steps hold weak handles and check them,
 * since the dialog or its letters may be gone by then.
 */
#include "spelling/screen/game2_blasting.h"

#include "engine/anim/animation.h"
#include "engine/assets/scene_file.h"
#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "foundation/core/component_util_ext.h"
#include "foundation/ports/game_ports.h"
#include "foundation/toolbox/random_generator.h"
#include "puzzle/screen/booster_btn.h"
#include "spelling/screen/game2_dialog.h"
#include "spelling/screen/game2_retrieve.h"
#include "spelling/screen/game2_small_tools.h"
#include "spelling/screen/game2_spell.h"
#include "spelling/screen/grid_letter_view.h"
#include "ui/audio/audio_manager.h"
#include "ui/widgets/placement_widgets.h"

BoosterBtn* Game2Blasting::FunctionButton() const {
  Game2View* v = View();
  return v ? v->pointHintBtn.Get() : nullptr;
}

// Letters already carrying ChooseDecor or Blasted are left out, so no use is spent on a letter
// that has been dealt with.
void Game2Blasting::FillList(bool shownOnly) {
  list_.clear();
  Game2PlayData* data = GameData();
  if (!data) return;
  std::vector<GridLetter*> decoys;
  data->GetNonTargetChooseLetterWithoutStatus(ChooseDecor | Blasted, shownOnly, decoys);
  for (GridLetter* g : decoys)
    if (auto* letter = dynamic_cast<Game2GridLetter*>(g)) list_.push_back(letter);
}

void Game2Blasting::TrySetBlastingDisabled() {
  // Hidden letters count here, so a decoy that is merely sitting in a slot keeps the button
  // enabled.
  FillList(false);
  disabled_ = list_.empty();
  if (BoosterBtn* b = FunctionButton()) b->SetDisabledMask(disabled_);
}

void Game2Blasting::OnBlasting() {
  if (waiting_) return;  // one use per tap, however often the player taps behind a tutorial step
  waiting_ = true;
  engine::Ref<PuzzleGame2Dialog> self(&Dialog);
  Ports::Tutorial().DoAfterRuningIntro(&Dialog, [self](const VIntroStep* step) {
    PuzzleGame2Dialog* d = self.Get();
    if (!d) return;
    if (!step) {
      d->ToolBlasting->waiting_ = false;
      return d->ToolBlasting->TriggerBlasting();
    }
    // After a tutorial step the use starts half a second later, and waiting_ stays set until then,
    // so further taps are still ignored.
    ComponentUtilExt::Delay(d, 0.5f, [self] {
      if (PuzzleGame2Dialog* live = self.Get()) {
        live->ToolBlasting->waiting_ = false;
        live->ToolBlasting->TriggerBlasting();
      }
    });
  });
}

void Game2Blasting::TriggerBlasting() {
  Game2View* v = View();
  if (!v || !GameData()) return;
  Dialog.ToolGameTips->Interrupt();
  Ports::Tutorial().FinishIntroIfOpen("step28");
  // The spelling is reset before the list is built, because the list takes only letters shown at
  // that moment.
  Dialog.ToolSpell->ResetAll(false, 0);
  FillList(true);
  BoosterBtn* button = FunctionButton();
  // With no decoy to blast, the sign appears and the method returns before the item is checked or
  // spent.
  if (list_.empty()) {
    if (v->blastingNoTargetSign) v->blastingNoTargetSign->SetActive(true);
    if (button) ComponentUtilExt::PlayObjectAnimation(&Dialog, &button->gameObject(), "Game_dialog_targetHint_qipao", nullptr);
    return;
  }
  if (!CanUseItem(ItemType::BLASTING)) return;
  if (list_.size() > 1) ShuffleList(list_, GlobalRandom().Get());
  else if (button) button->SetDisabledMask(true);  // this use takes the last decoy
  // Shuffling first makes the cut random. Five decoys lose three, three lose one, two lose one,
  // and a single decoy is taken.
  if (list_.size() >= 3) list_.resize(list_.size() - 2);
  else if (list_.size() == 2) list_.resize(1);
  Dialog.SetTouchEnabled(false, kLockReason);
  for (Game2GridLetter* letter : list_) {
    // The mark keeps the letter out of later lists and tells RetrieveChooseArea to hide it when
    // the level is restored.
    letter->AddStatus(Blasted);
    letter->SetTouchEnabled(false);  // a blasted letter cannot be spelled during its clip
  }
  if (VAudioManager* audio = VAudioManager::Instance()) audio->PlaySound("blasting_launch");
  ConsumeItem(ItemType::BLASTING);
  Dialog.ToolDialog->ItemUsedToFish();
  Dialog.ToolRetrieve->MakeDirty();
  Launch();
}

void Game2Blasting::Launch() {
  Game2View* v = View();
  BoosterBtn* button = FunctionButton();
  engine::Ref<engine::GameObject> fx;
  if (Dialog.ParticleHold && Dialog.ParticleHold->balstingParticale && button) {
    engine::GameObject* copy = engine::Instantiate(*Dialog.ParticleHold->balstingParticale, &Dialog.gameObject());
    copy->SetActive(true);
    copy->transform().SetPosition(button->transform().Position());
    copy->transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    if (v->chooseArea) engine::Tweens::Move(copy->transform(), v->chooseArea->Position(), kLaunchSeconds);
    // The burst is a sprite, not particles: it grows to its size on the way.
    engine::Tweens::Scale(copy->transform(), 1.f, kLaunchSeconds);
    fx = copy;
  }
  // The letters are copied because list_ is refilled whenever the button state is refreshed, which
  // can happen before the delay ends.
  std::vector<engine::Ref<Game2GridLetter>> letters(list_.begin(), list_.end());
  engine::Ref<PuzzleGame2Dialog> self(&Dialog);
  ComponentUtilExt::Delay(&Dialog, kExplodeSeconds, [self, letters] {
    PuzzleGame2Dialog* d = self.Get();
    if (!d) return;
    if (VAudioManager* audio = VAudioManager::Instance()) audio->PlaySound("blasting_explode");
    // Releases the lock taken in TriggerBlasting; the reason must be the same in both places.
    d->SetTouchEnabled(true, kLockReason);
    for (const engine::Ref<Game2GridLetter>& ref : letters) {
      Game2GridLetter* letter = ref.Get();
      if (!letter) continue;
      // The letter's own blast look stands in when its object carries no blast clip.
      if (!letter->gameObject().GetComponent<engine::Animation>() ||
          !ComponentUtilExt::PlayObjectAnimation(d, &letter->gameObject(), Game2GridLetter::kBlastClip, nullptr)) {
        letter->Disappear(Game2GridLetter::kBlastClip);
        continue;
      }
      // The letter is removed only after kClipSeconds, which gives its blast clip time to play.
      ComponentUtilExt::Delay(d, kClipSeconds, [ref] {
        if (Game2GridLetter* l = ref.Get()) l->Disappear({});
      });
    }
  });
  ComponentUtilExt::Delay(&Dialog, kEffectSeconds, [fx] {
    if (engine::GameObject* o = fx.Get()) engine::Destroy(o);
  });
}
